#pragma once

#include "canvas_controls/UI_PictureButton.h"
#include "canvas_nodes/Timestamp.h"

#include <cstdint>
#include <string>

namespace zelui::ui {

// A triangle that turns through five frames over a fifth of a second when
// toggled, and reports the change once it has turned.
class UI_DisclosureTriangleButton : public UI_PictureButton {
public:
    static constexpr float kFrameInterval = 0.04f;
    static constexpr double kAnimationLength = 0.2;

    UI_DisclosureTriangleButton();

    void NotifyButtonChanged(std::uint8_t modifiers) override;
    bool OnTimer(std::intptr_t argument) override;

    // Seconds since the toggle while it turns, else -1.
    double AnimationTime() const;
    // The image name for a draw state, with "_D" on a light theme.
    std::string PictureNameFor(int drawState) const;

private:
    std::uint8_t modifiers_ = 0;
    Timestamp animationStart_;
    std::intptr_t timerId_;
};

}  // namespace zelui::ui
