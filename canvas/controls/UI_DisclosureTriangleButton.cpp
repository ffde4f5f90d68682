/*
 * Shows a disclosure triangle that plays a five-frame animation after a press and holds back the
 * change notification until the animation has ended. NotifyButtonChanged records the modifiers and
 * the start time and starts a timer. OnTimer repaints while time remains, then stops the timer and
 * calls the base notification. The picture supplier asks for a name at draw time, so the frame
 * follows the clock and not the number of timer ticks.
 */
#include "canvas_controls/UI_DisclosureTriangleButton.h"

#include "ButtonInputCapture.h"
#include "canvas_controls/UI_StateImageButtons.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "canvas_theme/Theme.h"

#include <cmath>

namespace zelui::ui {

UI_DisclosureTriangleButton::UI_DisclosureTriangleButton() : timerId_(NextControlTimerId()) {
    SetName("UI_DisclosureTriangleButton");
    MakeToggleWithoutFrame(*this);
    SetPictureSupplyHandler(std::make_shared<std::function<void(UI_PictureSupplyMessage&)>>(
        [this](UI_PictureSupplyMessage& message) {
            message.picture = LoadModuleImageFor(*this, PictureNameFor(message.drawState));
        }));
}

void UI_DisclosureTriangleButton::NotifyButtonChanged(std::uint8_t modifiers) {
    modifiers_ = modifiers;
    animationStart_ = CaptureTimestamp();
    StartTimer(kFrameInterval, timerId_);
}

// Gives -1 both when no animation has started and when its length has passed, so callers need a
// single test for "not running".
double UI_DisclosureTriangleButton::AnimationTime() const {
    if (!animationStart_.valid) return -1;
    const double elapsed = double(SecondsBetween(CaptureTimestamp(), animationStart_));
    return elapsed < kAnimationLength ? elapsed : -1;
}

bool UI_DisclosureTriangleButton::OnTimer(std::intptr_t argument) {
    if (argument != timerId_) return false;
    if (AnimationTime() >= 0) {
        Invalidate(nullptr);
        Update(true);
    } else {
        StopTimer(timerId_);
        // The timer and start time are cleared before listeners are told, so a listener that
        // starts another animation does not have it cut off here.
        animationStart_.valid = false;
        UI_PictureButton::NotifyButtonChanged(modifiers_);
    }
    return true;
}

std::string UI_DisclosureTriangleButton::PictureNameFor(int drawState) const {
    std::string name;
    const double elapsed = AnimationTime();
    if (elapsed >= 0) {
        // Splits the length into five equal parts: halfway gives floor(2.5) = 2, and the clamp
        // keeps the result within 0 to 4. At 30 percent the frame is 1, or 3 when opening.
        int frame = std::min(4, std::max(0, int(std::floor(elapsed / kAnimationLength * 5))));
        // The down state already holds the new value; opening runs the frames backwards.
        if (GetDownState()) frame = 4 - frame;
        name = "KW4_DisclosureTriangle_0" + std::to_string(frame);
    } else {
        name = "KW4_P_DisclosureTriangle";
        if (GetValue() == 1) name += "Selected";
        UI_NodeManager* manager = UI_NodeManager::Get();
        // Pressed means that the active capture for this control is a button press. It matters
        // just while hovered, so dragging off the triangle shows the normal picture again.
        const bool pressed = manager && dynamic_cast<ButtonInputCapture*>(manager->GetActiveCaptureFor(this));
        if (drawState & kDrawHovered)
            name += pressed ? "_Sm_P" : "_Sm_R";
        else
            name += "_Sm_N";
    }
    return ThemedImageName(name);
}

}  // namespace zelui::ui
