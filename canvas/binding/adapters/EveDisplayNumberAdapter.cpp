/*
 * Shows a number as a line of static text: the adapter's localized name, then the formatted
 * number, then the name of the unit picked for that value. The constructor reads the font size,
 * character count and units once. After that, display rebuilds the whole text whenever a different
 * value arrives, while measure works from the same name and units but not from the current value,
 * so the width asked for does not change as the number does.
 */
#include "canvas_binding_adapters/eve/EveDisplayNumberAdapter.h"

#include "canvas_binding/eve/AdapterOperations.h"
#include "canvas_binding/eve/EveTextSupport.h"
#include "canvas_binding_adapters/eve/AdapterText.h"
#include "canvas_binding_adapters/eve/AdapterUnits.h"
#include "canvas_core/TextConversion.h"
#include "canvas_locale/NumberFormatterT.h"
#include "canvas_nodes/RectT.h"

#include <algorithm>
#include <cmath>

namespace zeladameve {

namespace {

constexpr int kLeastWidth = 10;
constexpr int kDefaultHeight = 14;
constexpr double kDefaultFontSize = 11.0;
// Room in the sample for the spaces around the number and its sign.
constexpr int kSampleSlack = 3;

}  // namespace

UI_EveDisplayNumberAdapter::UI_EveDisplayNumberAdapter(const FactoryToken& token,
                                                       const tolvo::dictionary_t& parameters, const WidgetNode& parent)
    : UI_EveNodeAdapterBase(token, parameters), control(new zelui::ui::UI_StaticText),
      display_text(localized_text(name)) {
    double font_size = kDefaultFontSize;
    dictionary_get_double(parameters, tolvo::name_t("font_size"), font_size);
    // No font can be made at a size that is not a positive number.
    if (!(font_size > 0.0) || !std::isfinite(font_size)) font_size = kDefaultFontSize;
    dictionary_get_int(parameters, tolvo::name_t("characters"), characters);
    if (default_width == 0) default_width = kLeastWidth;
    default_height = kDefaultHeight;
    control->SetAlignment(read_text_alignment_string(parameters));
    control->SetFontSize(static_cast<float>(font_size));
    read_number_units(parameters, units);
    control->SetBounds(zelcore::geom::ToFloatRect({0, 0, default_width, default_height}));
    control->SetName(zelcore::utf16_to_utf8(identifier));
    apply_tool_tip(*this, zelui::ui::CountedRef<zelui::ui::UI_Node>(control.get()));
    finish_construction(*this, *token.view_holder, *control, parent);
}

void UI_EveDisplayNumberAdapter::display(double value) {
    // The flag lets the first value through even when it equals the initial last_value. NaN never
    // equals itself, so it is written again on each call.
    if (shown && value == last_value) return;
    shown = true;
    last_value = value;
    const number_unit_t& unit = units[choose_display_unit(units, value)];
    std::string number;
    {
        // Made for this display only: making it brings the process's number
        // formatting up to the current locale.
        tolvo::number_formatter_t formatter(unit.format);
        format_number_text(number, formatter.format(), value_from_unit(value, unit));
    }
    // With the name "Size", the number "12" and the unit "px" this gives "Size 12 px". An empty
    // name or unit brings no stray space.
    std::u16string text = display_text;
    if (!text.empty()) text += u' ';
    const std::wstring wide = zelcore::utf8_to_utf16(number);
    text.append(wide.begin(), wide.end());
    if (!unit.name.empty()) text += u' ' + localized_text(unit.name);
    control->SetText(text);
}

void UI_EveDisplayNumberAdapter::measure(tolvo::extents_t& extents) {
    std::size_t longest_unit = 0;
    for (const number_unit_t& unit : units) longest_unit = std::max(longest_unit, localized_text(unit.name).size());
    // A name of 4 letters, a longest unit of 2 and 5 characters come to 4 + 2 + 5 + 3 = 14
    // letters, measured as a run of the wide letter O. Taking the longest unit leaves room for
    // whichever one display picks.
    const int letters = static_cast<int>(display_text.size() + longest_unit) + characters + kSampleSlack;
    const zelui::ui::FontSpec font = theme_font(control->GetFontSize());
    const long width = repeated_letter_width(supplier, font, u'O', letters);
    extents.horizontal().length = std::max<long>(default_width, width);
    extents.vertical().length = font_line_height(supplier, font);
    measure_with_label(*this, extents, font.size);
}

void UI_EveDisplayNumberAdapter::place(const tolvo::place_data_t& place) {
    control->SetBounds(place_with_label(*this, place));
}

}  // namespace zeladameve
