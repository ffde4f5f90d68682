#pragma once

#include "canvas_controls/UI_HotTextNumber.h"
#include "canvas_nodes/InputCapture.h"

namespace zelui::ui {

// One press on a hot number: past a dead zone of four pixels the pointer's moves
// step the value (right and up count up), the wheel steps it at once; Escape
// brings back the value and decimals the press found. A press released without
// a drag opens the number editor.
class HotTextNumberCapture : public InputCapture {
public:
    static constexpr float kDeadZone = 4.0f;

    HotTextNumberCapture(const MouseEvent& press, UI_HotTextNumber* owner) : InputCapture(press, owner) {}

    void OnBegin() override;
    void OnEnd() override;
    bool OnMouseEvent(const MouseEvent& event) override;
    bool AdjustCursor(const PointT<float>& point, std::uint8_t modifiers) override;

    CountedRef<UI_HotTextNumber> GetOwnerNumber() const;

private:
    double startValue_ = 0;
    int startDecimalPlaces_ = 0;
    bool dragging_ = false;
};

}  // namespace zelui::ui
