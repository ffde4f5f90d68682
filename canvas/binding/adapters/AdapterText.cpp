/*
 * Measures text for the adapters, turns control text into UTF-8 and makes their view labels. The
 * measuring functions build a font for the call and give 0 when there is no supplier or nothing to
 * measure; results of type long are rounded up. Text goes to the drawing calls as a wide string,
 * widened unit by unit.
 */
#include "canvas_binding_adapters/eve/AdapterText.h"

#include "canvas_binding/eve/EveTextSupport.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_drawbot/Handles.h"
#include "canvas_core/TextConversion.h"
#include "canvas_theme/Theme.h"

#include <cmath>

namespace zeladameve {

namespace {

zelui::drawbot::FontP make_font(zelui::drawbot::SupplierInterface& supplier, const zelui::ui::FontSpec& font) {
    const std::wstring family(font.family.begin(), font.family.end());
    return zelui::drawbot::FontP(supplier, family.c_str(), nullptr, font.size);
}

}  // namespace

float measured_text_width(zelui::drawbot::SupplierInterface* supplier, const zelui::ui::FontSpec& font,
                          const std::u16string& text) {
    if (!supplier || text.empty()) return 0.0f;
    const std::wstring wide(text.begin(), text.end());
    return make_font(*supplier, font)->MeasureWidth(wide.c_str(), static_cast<std::int32_t>(wide.size()));
}

long repeated_letter_width(zelui::drawbot::SupplierInterface* supplier, const zelui::ui::FontSpec& font,
                           char16_t letter, int count) {
    // Turned away before the cast to size_t, which would make a count of -1 a huge length.
    if (count <= 0) return 0;
    // The run is measured as one string and rounded once, so a total of 15.9 gives 16.
    return static_cast<long>(std::ceil(measured_text_width(supplier, font, std::u16string(std::size_t(count), letter))));
}

long font_line_height(zelui::drawbot::SupplierInterface* supplier, const zelui::ui::FontSpec& font) {
    if (!supplier) return 0;
    zelui::drawbot::FontP made = make_font(*supplier, font);
    return static_cast<long>(std::ceil(made->GetAscent() + made->GetDescent()));
}

long wrapped_text_height(zelui::drawbot::SupplierInterface* supplier, const zelui::ui::FontSpec& font,
                         const std::u16string& text, float width) {
    if (!supplier || text.empty() || width <= 0) return 0;
    const std::wstring wide(text.begin(), text.end());
    return static_cast<long>(std::ceil(
        make_font(*supplier, font)->MeasureHeight(wide.c_str(), width, static_cast<std::int32_t>(wide.size()))));
}

std::string control_text_utf8(const std::u16string& text) {
    std::wstring units(text.begin(), text.end());
    // Replaces surrogates that have no partner, so the conversion below gets well-formed UTF-16.
    // D83D DE00 passes unchanged, while D83D followed by the letter A becomes FFFD and A.
    for (std::size_t i = 0; i < units.size(); ++i) {
        const bool high = units[i] >= 0xD800 && units[i] <= 0xDBFF;
        const bool low = units[i] >= 0xDC00 && units[i] <= 0xDFFF;
        const bool next_low = i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
        // A proper pair skips its second half, which would otherwise be taken for a lone low
        // surrogate on the next turn.
        if (high && next_low)
            ++i;
        else if (high || low)
            units[i] = 0xFFFD;
    }
    return zelcore::utf16_to_utf8(units);
}

zelui::ui::FontSpec theme_font(float size) {
    const std::wstring& family = zelui::ui::ThemeGetString(7);
    return {std::u16string(family.begin(), family.end()), size};
}

void make_view_label(UI_EveNodeAdapterBase& adapter, UI_EveViewHolder& holder, const WidgetNode& parent,
                     bool fall_back_to_name) {
    std::wstring label = adapter.label_text.empty() && fall_back_to_name ? adapter.name : adapter.label_text;
    if (label.empty()) return;
    // label is a local copy, so localizing it in place leaves the adapter's name and label_text as
    // they were.
    localize_text_in_place(label);
    make_label(adapter, holder, parent, label);
}

}  // namespace zeladameve
