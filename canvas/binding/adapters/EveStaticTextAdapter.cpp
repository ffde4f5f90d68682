/*
 * Shows a fixed text and works out how much room it needs. The constructor takes the text from the
 * adapter's name, applies the theme's font size and turns the "characters" parameter into
 * wrap_width. On each layout pass measure uses that width, together with the default size, to
 * choose between one line and wrapped text, and place applies the result.
 */
#include "canvas_binding_adapters/eve/EveStaticTextAdapter.h"

#include "canvas_binding/eve/AdapterOperations.h"
#include "canvas_binding/eve/EveTextSupport.h"
#include "canvas_binding/eve/ViewParameters.h"
#include "canvas_binding_adapters/eve/AdapterText.h"
#include "canvas_core/TextConversion.h"
#include "canvas_nodes/RectT.h"
#include "canvas_theme/Theme.h"

#include <cmath>

namespace zeladameve {

namespace {

// The least width applies only when the base class leaves default_width at zero. The default
// height serves until measure replaces it with the line height of the font.
constexpr int kLeastWidth = 10;
constexpr int kDefaultHeight = 14;
constexpr float kRoomAfterText = 10.0f;

}  // namespace

UI_EveStaticTextAdapter::UI_EveStaticTextAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                                                 const WidgetNode& parent)
    : UI_EveNodeAdapterBase(token, parameters), control(new zelui::ui::UI_StaticText) {
    std::int32_t characters = 0;
    bool use_shadow = false;
    dictionary_get_int(parameters, tolvo::name_t("characters"), characters);
    get_bool_parameter(parameters, tolvo::name_t("use_shadow"), use_shadow);
    get_bool_parameter(parameters, tolvo::name_t("display_disable"), display_disabled);
    if (default_width == 0) default_width = kLeastWidth;
    default_height = kDefaultHeight;

    const std::u16string text = localized_text(name);
    control->SetTextW(text.c_str());
    control->SetAlignment(read_text_alignment_string(parameters));
    control->SetFontSize(zelui::ui::ThemeGetFloat(7));
    // The shadow flag is a plain field, so changing it does not redraw by itself; the redraw is
    // requested here, and only when the flag really changes.
    if (control->useShadow != use_shadow) {
        control->useShadow = use_shadow;
        control->Invalidate(nullptr);
    }
    bool multi_line = false;
    // A count of zero or less leaves the text on one line and wrap_width untouched. Otherwise one
    // letter is added as slack: 20 characters give the width of 21 times "x".
    if (characters > 0) {
        multi_line = true;
        wrap_width = static_cast<int>(
            repeated_letter_width(supplier, theme_font(control->GetFontSize()), u'x', characters + 1));
    }
    control->SetMultiLine(multi_line);
    if (display_disabled) control->SetDisabled(true);
    control->SetBounds(zelcore::geom::ToFloatRect({0, 0, default_width, default_height}));
    control->SetName(zelcore::utf16_to_utf8(identifier));
    apply_tool_tip(*this, zelui::ui::CountedRef<zelui::ui::UI_Node>(control.get()));
    UI_EveViewHolder& holder = *token.view_holder;
    make_view_label(*this, holder, parent, false);
    finish_construction(*this, holder, *control, parent);
}

void UI_EveStaticTextAdapter::measure(tolvo::extents_t& extents) {
    const float theme_size = zelui::ui::ThemeGetFloat(7);
    // The theme's font size may have changed since the last pass, and the control must have the
    // new one before its text is measured below.
    if (control->GetFontSize() != theme_size) control->SetFontSize(theme_size);
    const zelui::ui::FontSpec font = theme_font(theme_size);
    default_height = static_cast<int>(font_line_height(supplier, font));
    float width = static_cast<float>(default_width);
    float height = static_cast<float>(default_height);
    // An empty text keeps the default width and one line of height.
    if (!control->GetText().empty()) {
        const float text_width = control->MeasureTextWidth();
        // With a default width of 50 and a wrap width of 200, a text 30 wide gets 50, one 120 wide
        // gets 130 with the room after it, and one 260 wide gets 200 and the height of its wrapped
        // lines.
        if (text_width < default_width) {
            width = static_cast<float>(default_width);
        } else if (wrap_width > 0 && text_width > wrap_width) {
            width = static_cast<float>(wrap_width);
            height = static_cast<float>(wrapped_text_height(supplier, font, control->GetText(), width));
            control->SetMultiLine(true);
        } else {
            width = text_width + kRoomAfterText;
        }
    }
    extents.horizontal().length = static_cast<long>(std::ceil(width));
    extents.vertical().length = static_cast<long>(std::ceil(height));
    measure_with_label(*this, extents, theme_size);
}

void UI_EveStaticTextAdapter::place(const tolvo::place_data_t& place) {
    control->SetBounds(place_with_label(*this, place));
}

}  // namespace zeladameve
