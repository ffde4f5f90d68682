#pragma once

#include "canvas_controls/ControlHelpers.h"
#include "canvas_controls/UI_Button.h"
#include "canvas_controls/UI_TextControlBase.h"

#include <string>

namespace zelui::ui {

// Clears the undetermined state, stores a changed check value and repaints when
// either changed: the one setter of check boxes, radio buttons and list items.
void SetCheckValue(UI_ControlView& control, int& checked, int value);

// A square mark and a label; its own check value toggles on every click while the
// button underneath springs back.
class UI_Checkbox : public UI_Button, public UI_TextControlBase {
public:
    UI_Checkbox();

    bool HitTest(const PointT<float>& local) override;
    void Draw(Drawbot& drawbot) override;
    std::pair<float, float> CalcIdealSize(Drawbot& drawbot) override;
    void NotifyButtonChanged(std::uint8_t modifiers) override;

    void SetText(const std::u16string& text) override { SetTextAndInvalidate(*this, label_, text); }
    void SetTextW(const char16_t* text) { SetText(text ? text : u""); }
    std::u16string GetText() const override { return label_; }
    RectF GetTextBounds() override { return GetBounds(false); }
    void SetFontSize(float size) override;
    float GetFontSize() const override { return fontSize_; }

    void SetChecked(int checked) { SetCheckValue(*this, checked_, checked); }
    int GetChecked() const { return checked_; }
    void SetCheckSize(float size);
    float GetCheckSize() const { return checkSize_; }

protected:
    // Whether a point lies on the box or the label text.
    bool HitsBoxOrLabel(const PointT<float>& local);

private:
    std::u16string label_;
    float fontSize_ = 11.0f;
    float checkSize_ = 14.0f;
    int checked_ = 0;
};

// The tick or the undetermined bar inside a check box's square.
class DrawCheckbox : public DrawButtonFace {
public:
    DrawCheckbox(bool undetermined, int checked) : undetermined_(undetermined), checked_(checked) {}

    void Draw(int drawState, const RectF& box, const PointT<float>& contentOffset, Drawbot& drawbot,
              const ColorOverrideMap* overrides) override;

private:
    bool undetermined_;
    int checked_;
};

}  // namespace zelui::ui
