#pragma once

#include "canvas_controls/UI_Checkbox.h"

namespace zelui::ui {

// A round mark that only turns itself on; a radio group turns the others off.
class UI_RadioButton : public UI_Button, public UI_TextControlBase {
public:
    UI_RadioButton();
    UI_RadioButton(const std::u16string& label, int checked);

    bool HitTest(const PointT<float>& local) override;
    void Draw(Drawbot& drawbot) override;
    std::pair<float, float> CalcIdealSize(Drawbot& drawbot) override;
    void NotifyButtonChanged(std::uint8_t modifiers) override;

    void SetText(const std::u16string& text) override { SetTextAndInvalidate(*this, label_, text); }
    void SetTextW(const char16_t* text) { SetText(text ? text : u""); }
    std::u16string GetText() const override { return label_; }
    RectF GetTextBounds() override { return GetBounds(false); }
    void SetFontSize(float size) override { SetFloatAndInvalidate(*this, fontSize_, size); }
    float GetFontSize() const override { return fontSize_; }

    void SetChecked(int checked) { SetCheckValue(*this, checked_, checked); }
    int GetChecked() const { return checked_; }
    void SetMarkSize(float size) { SetFloatAndInvalidate(*this, markSize_, size); }
    float GetMarkSize() const { return markSize_; }

    static std::pair<float, float>
    MeasureIdealSize(const std::u16string& text, zelui::drawbot::SupplierInterface& supplier, float fontSize);

private:
    std::u16string label_;
    float markSize_ = 14.0f;
    float fontSize_ = 11.0f;
    int checked_ = 0;
};

// A plain container that keeps one radio button among its children checked.
class UI_RadioGroup : public UI_ControlView {
public:
    UI_RadioGroup();
    ~UI_RadioGroup() override;

    void Draw(Drawbot& drawbot) override;
    bool TakeTabFocus() override { return false; }
    void OnChildAdded(UI_Node* child) override;

    void SetDrawFrame(bool drawFrame);

private:
    void OnRadioChanged(UI_ControlChangedMessage& message);

    bool drawFrame_ = true;
    // Emptied when the group goes, so radio buttons that outlive it stop calling it.
    std::vector<ControlChangedHandlers::Handler> handlers_;
};

}  // namespace zelui::ui
