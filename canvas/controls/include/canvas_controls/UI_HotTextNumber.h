#pragma once

#include "canvas_controls/UI_HotText.h"
#include "canvas_controls/UI_NumberData.h"

#include <cstdint>

namespace zelui::ui {

class UI_NumberEdit;

// A number the user scrubs: dragging across the value, the wheel and Up and Down
// step it; a click without movement opens a number edit over the control for
// typing, which goes one second after its commit or cancel. A new one is
// undetermined and shows "-".
class UI_HotTextNumber : public UI_HotText {
public:
    static constexpr std::int32_t kDragCursor = 15, kWheelCursor = 16, kIBeamCursor = 1;
    static constexpr float kEditorRemovalSeconds = 1.0f;

    UI_HotTextNumber();
    ~UI_HotTextNumber() override;

    void SetValue(double value);
    void SetMinValue(double bound);
    void SetMaxValue(double bound);
    void SetDecimalPlaces(int places);
    void SetIncrement(double increment);
    // Shows the value again only when the flags change.
    void SetFormatFlags(std::uint16_t flags);
    const UI_NumberData& Data() const { return data_; }
    double GetValue() const { return data_.Value(); }
    int GetDecimalPlaces() const { return data_.DecimalPlaces(); }
    // The number edit while it is shown or about to be removed, else null.
    UI_NumberEdit* GetEditor();

    virtual void BeginEditing();
    virtual void OnEditorInteraction(UI_InteractiveControlChangedMessage& message);
    virtual void UpdateText();
    virtual void TakeEditorValue();
    virtual void PushValueToEditor();

    // The steps of the keys, the wheel and a drag: normalised to the shown text
    // first; answers whether the value changed.
    bool StepNumber(std::uint8_t modifiers, bool widenDecimals, double count);

    void SetUndetermined() override;
    bool HitTest(const PointT<float>& local) override;
    void Draw(Drawbot& drawbot) override;
    bool OnMouseEvent(UI_Node* target, const MouseEvent& event) override;
    bool OnKeyEvent(UI_Node* target, KeyboardEvent& event) override;
    bool TakeTabFocus() override;
    bool OnTimer(std::intptr_t argument) override;

private:
    // While undetermined only the bound is stored; a value it moves is shown.
    void SetBound(double bound, bool lower);
    bool EditorShown();
    void RemoveEditor();
    // One whole reported gesture for a step that is not part of a drag.
    void ReportSingleStep(std::uint8_t modifiers);

    UI_NumberData data_;
    int editorDepth_ = 0;
    std::intptr_t removeEditorTimerId_;
    InteractionHandlers::Handler editorHandler_;
};

}  // namespace zelui::ui
