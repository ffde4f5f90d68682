#pragma once

#include "canvas_nodes/InputCapture.h"
#include "canvas_nodes/Timestamp.h"

#include <cstdint>

namespace zelui::ui {

class UI_Button;

// One press of a button: the button is shown toggled while the pointer is over it,
// and held buttons with interaction handlers repeat updates.
class ButtonInputCapture : public InputCapture {
public:
    ButtonInputCapture(const MouseEvent& press, UI_Button* button, float repeatInterval);

    void OnBegin() override;
    void OnEnd() override;
    bool OnMouseEvent(const MouseEvent& event) override;
    bool OnTimer(std::intptr_t argument) override;

    CountedRef<UI_Button> GetButton() const;
    std::intptr_t GetTimerId() const { return timerId_; }

private:
    bool initialDownState_ = false;
    float repeatInterval_;
    std::uint8_t releaseModifiers_ = 0;
    Timestamp repeatStart_;
    std::intptr_t timerId_;
};

}  // namespace zelui::ui
