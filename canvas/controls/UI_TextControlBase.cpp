/*
 * Finds the baseline for a control's text by centring a font of the theme's family and the
 * control's size in the text bounds.
 */
#include "canvas_controls/UI_TextControlBase.h"

#include "canvas_controls/TextLayout.h"
#include "canvas_drawbot/Handles.h"
#include "canvas_theme/Theme.h"

namespace zelui::ui {

float UI_TextControlBase::GetTextBaseline(zelui::drawbot::SupplierInterface& supplier) {
    const std::u16string family = GetFontFamily();
    zelui::drawbot::FontP font(supplier, reinterpret_cast<const wchar_t*>(family.c_str()), nullptr,
                               GetFontSize());
    return CenteredTextBaseline(*font, GetTextBounds());
}

std::u16string UI_TextControlBase::GetFontFamily() const {
    const std::wstring& family = ThemeGetString(0);
    // Copies unit by unit, which keeps UTF-16 intact because wchar_t is 16 bits on Windows.
    return {family.begin(), family.end()};
}

}  // namespace zelui::ui
