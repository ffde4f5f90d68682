/*
 * Follows one press of a button until it is released or cancelled. OnBegin shows the button
 * toggled, OnMouseEvent tracks the pointer and asks for the end at release, and OnEnd either
 * triggers the button or puts it back. All of them judge by initialDownState_, taken at the press.
 */
#include "ButtonInputCapture.h"

#include "canvas_controls/ControlHelpers.h"
#include "canvas_controls/UI_Button.h"
#include "canvas_nodes/UI_NodeManager.h"

namespace zelui::ui {

namespace {

constexpr long double kRepeatDelay = 0.25L;

// Ids of repeat timers count down from below the ids nodes pick for themselves.
std::intptr_t nextTimerId() {
    // Each press gets its own id, -1000 then -1001, so a tick meant for an earlier press does not
    // match.
    static std::intptr_t counter = -1000;
    return counter--;
}

}  // namespace

ButtonInputCapture::ButtonInputCapture(const MouseEvent& press, UI_Button* button, float repeatInterval)
    : InputCapture(press, button), repeatInterval_(repeatInterval), timerId_(nextTimerId()) {}

CountedRef<UI_Button> ButtonInputCapture::GetButton() const {
    return CountedRef<UI_Button>(CheckedControlCast<UI_Button>(GetOwner().get()));
}

void ButtonInputCapture::OnBegin() {
    CountedRef<UI_Button> button = GetButton();
    if (!button) return;
    // An interval of zero means no repeat, and repeatStart_ is then left unset.
    if (repeatInterval_ != 0) {
        TakeTimeStamp(repeatStart_);
        button->StartTimer(repeatInterval_, timerId_);
    }
    initialDownState_ = button->GetDownState();
    button->SetDownState(!initialDownState_);
    button->NotifyInteractionBegin();
    button->Invalidate(nullptr);
}

bool ButtonInputCapture::OnMouseEvent(const MouseEvent& event) {
    CountedRef<UI_Button> button = GetButton();
    if (!button) return false;
    if (event.kind == kMouseMove) {
        button->SetDownState(button->IsHovered(false) ? !initialDownState_ : initialDownState_);
        return true;
    }
    if (!event.IsReleaseOf(InitialEvent())) return false;
    // Kept before the capture ends, because OnEnd passes them to Trigger.
    releaseModifiers_ = event.modifiers;
    if (UI_NodeManager* manager = UI_NodeManager::Get()) manager->EndCapture(!button->IsHovered(false));
    return false;
}

bool ButtonInputCapture::OnTimer(std::intptr_t argument) {
    if (argument != timerId_) return false;
    CountedRef<UI_Button> button = GetButton();
    // No update while the pointer is off the button, or in the first quarter second. With a 0.05 s
    // timer the early ticks are consumed silently.
    if (button && button->GetDownState() != initialDownState_ &&
        SecondsBetween(CaptureTimestamp(), repeatStart_) > kRepeatDelay)
        button->NotifyInteractionUpdate(0);
    return true;
}

void ButtonInputCapture::OnEnd() {
    CountedRef<UI_Button> button = GetButton();
    if (!button) return;
    if (!IsCancelled()) {
        // Triggered before the commit, so the change is reported inside the interaction.
        button->Trigger(!initialDownState_, releaseModifiers_);
        button->NotifyInteractionCommit();
    } else {
        button->SetDownState(initialDownState_);
        button->NotifyInteractionCancel();
    }
    button->Invalidate(nullptr);
}

}  // namespace zelui::ui
