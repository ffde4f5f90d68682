#pragma once

#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_controls/UI_InteractiveControlView.h"
#include "canvas_controls/UI_TextControlBase.h"

#include <string>

namespace zelui::ui {

// A value text with an optional label after it, drawn by the toolkit; only the
// value part takes the pointer, so clicks on the label or beside it pass through.
class UI_HotText : public UI_InteractiveControlView, public UI_TextControlBase {
public:
    static constexpr std::int32_t kScrubCursor = 18;

    UI_HotText();

    // The label; the value text has its own setter.
    void SetText(const std::u16string& text) override { SetTextLabel(text); }
    std::u16string GetText() const override { return textLabel_; }
    RectF GetTextBounds() override { return GetBounds(false); }
    void SetFontSize(float size) override;
    float GetFontSize() const override { return fontSize_; }
    void SetFontStyle(const std::u16string& style) override;
    std::u16string GetFontStyle() const override { return fontStyle_; }
    int GetTextAlignment() const override { return textAlignment_; }

    void SetValueText(const std::u16string& text);
    const std::u16string& GetValueText() const { return valueText_; }
    void SetTextLabel(const std::u16string& text);
    const std::u16string& GetTextLabel() const { return textLabel_; }

    // Empty rectangles without a value text or a drawing supplier.
    HotTextLayout ComputeHotTextLayout();

    bool HitTest(const PointT<float>& local) override;
    void Draw(Drawbot& drawbot) override;
    bool AdjustCursor(UI_Node* target, const PointT<float>& local, std::uint8_t modifiers) override;
    std::pair<float, float> CalcIdealSize(Drawbot& drawbot) override;
    // The value takes other colours while hovered and focused.
    bool ShowsHoverFeedback(bool) override { return !IsDisabled(); }
    bool RedrawsOnFocusChange(bool) override { return true; }

private:
    int textAlignment_ = 0;
    std::u16string valueText_;
    std::u16string textLabel_;
    float fontSize_ = 11.0f;
    std::u16string fontStyle_;
};

}  // namespace zelui::ui
