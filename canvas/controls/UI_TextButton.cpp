/*
 * Draws a themed push button with a text label, works out the size it would like to have and lets
 * Enter trigger it from the keyboard. Draw picks the frame and stroke from the button's state,
 * then wraps the label and its font settings in a DrawButtonText that it hands to the background
 * painter. There are two size calculations: MeasureIdealSize works from its arguments alone, while
 * CalcIdealSize uses the button's own text, font size and current height.
 */
#include "canvas_controls/UI_TextButton.h"

#include "canvas_controls/ControlHelpers.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_theme/Theme.h"

#include <algorithm>
#include <cmath>

namespace zelui::ui {

namespace {

constexpr std::uint32_t kKeyEnter = 4;
constexpr std::uint32_t kKeyKeypadEnter = 5;

// Halves go towards positive infinity: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3.
float roundHalfUp(float value) { return std::floor(value + 0.5f); }

// The cast relies on wchar_t being 16 bits wide, as it is on Windows. The pointer borrows the
// string's buffer, so it is good only while the string lives unchanged.
const wchar_t* wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

}  // namespace

UI_TextButton::UI_TextButton() { SetName("UI_TextButton"); }

bool UI_TextButton::SetTextChanged(const std::u16string& text) {
    return SetTextAndInvalidate(*this, text_, text);
}

void UI_TextButton::SetFontSize(float size) { SetFloatAndInvalidate(*this, fontSize_, size); }

void UI_TextButton::SetTextAlignment(int alignment) {
    if (textAlignment_ == alignment) return;
    textAlignment_ = alignment;
    Invalidate(nullptr);
}

void UI_TextButton::SetDisplayBorderNever() {
    if (displayBorderNever_) return;
    displayBorderNever_ = true;
    Invalidate(nullptr);
}

void UI_TextButton::SetTextIndent(float indent) { SetFloatAndInvalidate(*this, textIndent_, indent); }

void UI_TextButton::Draw(Drawbot& drawbot) {
    const char16_t* label = text_.empty() ? nullptr : text_.c_str();
    const bool hovered = IsHovered(true);
    const int state = GetDrawState();
    // displayBorderNever_ removes only the resting frame: an enabled button still gets one while
    // hovered or pressed. With the flag set, a disabled button has none.
    const bool withFrame = (!IsDisabled() && (hovered || (state & kDrawDown))) || !displayBorderNever_;
    // Focus alone gives the default look and the wider stroke choice only inside a dialog.
    const bool asDefault = HasDefaultAppearance() || (HasFocus(true) && FindEnclosingDialog(this));
    const float stroke = asDefault ? GetStrokeSize2() : GetStrokeSize1();
    DrawButtonText face(label, fontSize_, textAlignment_, textIndent_);
    DrawButtonBackground(drawbot, state, withFrame, asDefault, stroke, GetBounds(false), FaceOffset(state),
                         &face, &GetColorOverrides(), false);
    DrawChildren(drawbot);
}

bool UI_TextButton::OnKeyEvent(UI_Node* target, KeyboardEvent& event) {
    // Clearing the keypad bit lets the key compare equal whether or not it was set.
    const std::uint32_t key = event.GetKey() & ~kKeypadKeyBit;
    const bool enter = key == kKeyEnter || key == kKeyKeypadEnter;
    // Caps Lock does not count as a modifier here; with any other modifier held, the key goes on
    // to UI_Button.
    if (event.kind == kKeyDown && enter && (event.modifiers & ~kModifierCapsLock) == 0 && HasFocus(true)) {
        Trigger(true, event.modifiers);
        return true;
    }
    return UI_Button::OnKeyEvent(target, event);
}

std::pair<float, float> UI_TextButton::MeasureIdealSize(const std::u16string& text,
                                                        zelui::drawbot::SupplierInterface& supplier,
                                                        float fontSize) {
    // An empty text still yields the two side insets as its width, whereas CalcIdealSize answers 0
    // by 0 for it.
    float width = kInsetLeft + kInsetRight;
    if (!text.empty() && fontSize != 0) {
        zelui::drawbot::FontP font(supplier, ThemeGetString(6).c_str(), nullptr, fontSize);
        width += font->MeasureWidth(wide(text), static_cast<std::int32_t>(text.size()));
    }
    return {roundHalfUp(width), kInsetTop + kInsetBottom + fontSize + 1};
}

std::pair<float, float> UI_TextButton::CalcIdealSize(Drawbot& drawbot) {
    if (text_.empty() || fontSize_ == 0) return {0.0f, 0.0f};
    zelui::drawbot::FontP font(*drawbot.GetSupplier(), ThemeGetString(6).c_str(), nullptr, fontSize_);
    const float textWidth =
        drawbot.GetSurface()->MeasureTextWidth(*font, wide(text_), static_cast<std::int32_t>(text_.size()));
    // The current height is a lower limit, so a button laid out taller than its text needs is not
    // asked to shrink.
    const float height = std::max(kInsetTop + kInsetBottom + fontSize_ + 1, GetBounds(false).height);
    return {roundHalfUp(textWidth + kInsetLeft + kInsetRight), roundHalfUp(height)};
}

void DrawButtonText::Draw(int drawState, const RectF& face, const PointT<float>& contentOffset,
                          Drawbot& drawbot, const ColorOverrideMap* overrides) {
    SurfaceStateScope state(drawbot);
    drawbot.GetSurface()->SetAntiAliasPolicy(zelui::drawbot::AntiAliasPolicy::AntiAlias);
    DrawThemedButtonText(drawbot, drawState, face, contentOffset, text_, fontSize_, textIndent_,
                         textAlignment_, 1.0f, overrides);
}

}  // namespace zelui::ui
