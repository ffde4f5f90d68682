#pragma once

#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_controls/UI_TextControlBase.h"

#include <string>

namespace zelui::drawbot {
class SupplierInterface;
}

namespace zeladameve {

struct WidgetNode;
class UI_EveViewHolder;

// The width of the text in that family and size; 0 without a supplier.
float measured_text_width(zelui::drawbot::SupplierInterface* supplier, const zelui::ui::FontSpec& font,
                          const std::u16string& text);
// The width, rounded up, of `count` copies of `letter` in the family and size
// given; 0 without a supplier.
long repeated_letter_width(zelui::drawbot::SupplierInterface* supplier, const zelui::ui::FontSpec& font,
                           char16_t letter, int count);
// Ascent plus descent, rounded up, of that font; 0 without a supplier.
long font_line_height(zelui::drawbot::SupplierInterface* supplier, const zelui::ui::FontSpec& font);
// The height, rounded up, of the text wrapped at that width; 0 without a supplier.
long wrapped_text_height(zelui::drawbot::SupplierInterface* supplier, const zelui::ui::FontSpec& font,
                         const std::u16string& text, float width);
// The control's text as UTF-8; a lone surrogate, which a native edit lets
// the user type, becomes U+FFFD so the sheet never holds malformed text.
std::string control_text_utf8(const std::u16string& text);

// The theme's text font at the given size.
zelui::ui::FontSpec theme_font(float size);

// The view's label, localized; a view without a label text of its own is
// labelled with its display text when `fall_back_to_name`.
void make_view_label(UI_EveNodeAdapterBase& adapter, UI_EveViewHolder& holder, const WidgetNode& parent,
                     bool fall_back_to_name);

}  // namespace zeladameve
