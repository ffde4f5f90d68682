/*
 * A push button that shows one line of text and doubles as a text control. The button owns the
 * string, font size, alignment and indent, and both text setters go through `SetTextChanged`.
 * `DrawButtonText` carries the same four values behind the `DrawButtonFace` interface, so that
 * frame code can paint a label without knowing the button.
 */
#pragma once

#include "canvas_controls/UI_Button.h"
#include "canvas_controls/UI_TextControlBase.h"

#include <string>
#include <utility>

namespace zelui::ui {

class UI_Dialog;

// The nearest dialog at or above the node, or null.
UI_Dialog* FindEnclosingDialog(UI_Node* node);

// A push button with a one-line label.
class UI_TextButton : public UI_Button, public UI_TextControlBase {
public:
    static constexpr float kInsetLeft = 10, kInsetRight = 10, kInsetTop = 4, kInsetBottom = 4;

    UI_TextButton();

    void Draw(Drawbot& drawbot) override;
    bool OnKeyEvent(UI_Node* target, KeyboardEvent& event) override;
    std::pair<float, float> CalcIdealSize(Drawbot& drawbot) override;

    void SetText(const std::u16string& text) override { SetTextChanged(text); }
    bool SetTextChanged(const std::u16string& text);
    // Null counts as empty text, and the answer of `SetTextChanged` is dropped here as it is in
    // `SetText`.
    void SetTextW(const char16_t* text) { SetTextChanged(text ? text : u""); }
    std::u16string GetText() const override { return text_; }
    RectF GetTextBounds() override { return GetBounds(false); }
    void SetFontSize(float size) override;
    float GetFontSize() const override { return fontSize_; }
    void SetTextAlignment(int alignment) override;
    int GetTextAlignment() const override { return textAlignment_; }
    void SetDisplayBorderNever();
    bool GetDisplayBorderNever() const { return displayBorderNever_; }
    void SetTextIndent(float indent);
    float GetTextIndent() const { return textIndent_; }

    // Static, so a label can be measured from its text and font size before a button for it
    // exists.
    static std::pair<float, float>
    MeasureIdealSize(const std::u16string& text, zelui::drawbot::SupplierInterface& supplier, float fontSize);

private:
    bool displayBorderNever_ = false;
    std::u16string text_;
    float fontSize_ = 11.0f;
    int textAlignment_ = 1;
    float textIndent_ = 2.0f;
};

// The label of a text button.
class DrawButtonText : public DrawButtonFace {
public:
    DrawButtonText(const char16_t* text, float fontSize, int textAlignment, float textIndent)
        : text_(text), fontSize_(fontSize), textAlignment_(textAlignment), textIndent_(textIndent) {}

    void Draw(int drawState, const RectF& face, const PointT<float>& contentOffset, Drawbot& drawbot,
              const ColorOverrideMap* overrides) override;

private:
    // Borrowed, not copied: the characters must outlive this face and stay unchanged until its
    // last draw.
    const char16_t* text_;
    float fontSize_;
    int textAlignment_;
    float textIndent_;
};

}  // namespace zelui::ui
