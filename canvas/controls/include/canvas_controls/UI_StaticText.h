#pragma once

#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_controls/UI_ControlView.h"
#include "canvas_controls/UI_TextControlBase.h"
#include "canvas_theme/ThemeColors.h"

#include <string>

namespace zelui::ui {

// A label the toolkit draws itself: one line cut to its width, or several lines
// wrapped in its bounds. It takes no input; clicks beside the ink pass through.
class UI_StaticText : public UI_ControlView, public UI_TextControlBase {
public:
    static constexpr ColorID kNormalTextColor = 282, kDisabledTextColor = 283;
    static constexpr ColorID kNormalShadowColor = 307, kDisabledShadowColor = 308;
    static constexpr std::size_t kFontFamilyString = 7;

    UI_StaticText();

    void SetText(const std::u16string& text) override;
    void SetTextW(const char16_t* text);
    std::u16string GetText() const override { return text_; }
    RectF GetTextBounds() override { return GetBounds(false); }
    void SetFontSize(float size) override;
    float GetFontSize() const override { return fontSize_; }
    std::u16string GetFontFamily() const override;
    void SetFontStyle(const std::u16string& style) override;
    std::u16string GetFontStyle() const override { return fontStyle_; }
    void SetTextTruncation(int truncation) override;
    int GetTextTruncation() const override { return textTruncation_; }
    void SetTextAlignment(int alignment) override { SetAlignment(alignment); }
    int GetTextAlignment() const override { return textAlignment_; }

    void SetAlignment(int alignment);
    void SetMultiLine(bool multiLine);
    bool GetMultiLine() const { return multiLine_; }
    // Colours the label without repainting it: the caller paints next.
    void SetTextColor(const ColorRGBA& color);
    bool GetUseTextColor() const { return useTextColor_; }
    // Set directly from the stored layout, which repaints the control itself.
    bool useShadow = false;

    float MeasureTextWidth();

    bool HitTest(const PointT<float>& local) override;
    void Draw(Drawbot& drawbot) override;
    std::pair<float, float> CalcIdealSize(Drawbot& drawbot) override;

private:
    zelui::drawbot::FontP MakeFont(zelui::drawbot::SupplierInterface& supplier) const;
    void StoreText(std::u16string text);
    void UseCrLfBreaks();

    int textAlignment_ = 0;
    std::u16string text_;
    float fontSize_ = 11.0f;
    std::u16string fontStyle_;
    bool useTextColor_ = false;
    ColorRGBA textColor_{1, 1, 1, 1};
    bool multiLine_ = false;
    int textTruncation_ = 2;
};

}  // namespace zelui::ui
