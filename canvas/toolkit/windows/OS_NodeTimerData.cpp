/*
 * Runs a node's timer as a Windows timer on its OS_Window's handle: the constructor starts it and
 * the destructor stops it. No timer procedure is given, so the ticks arrive as WM_TIMER messages
 * of that window.
 */
#include "canvas_windows/OS_NodeTimerData.h"

#include "canvas_windows/OS_Window.h"

namespace zelui::ui {

UINT OS_NodeTimerData::PeriodMilliseconds(float seconds) {
    // A negative, huge or undefined period would wrap round into an arbitrary one.
    const float milliseconds = seconds * 1000.0f;
    // The negated comparison also catches NaN, which fails every comparison. A period of 0.001 s
    // gives 1 ms and is raised to the minimum of 10.
    if (!(milliseconds >= static_cast<float>(USER_TIMER_MINIMUM))) return USER_TIMER_MINIMUM;
    if (milliseconds >= static_cast<float>(USER_TIMER_MAXIMUM)) return USER_TIMER_MAXIMUM;
    return static_cast<UINT>(milliseconds);
}

OS_NodeTimerData::OS_NodeTimerData(UI_Node* node, std::intptr_t argument, float seconds, OS_Window* window)
    : UI_NodeTimerData(node, argument, seconds, window), window_(window->GetWindowHandle()) {
    if (window_) SetTimer(window_, TimerId(), PeriodMilliseconds(seconds), nullptr);
}

OS_NodeTimerData::~OS_NodeTimerData() {
    if (window_ && IsWindow(window_)) KillTimer(window_, TimerId());
}

UI_NodeTimerData* OS_NodeTimerFactory::MakeTimer(UI_Node* node, std::intptr_t argument, float seconds,
                                                 UI_Node*) {
    return new OS_NodeTimerData(node, argument, seconds, window_);
}

}  // namespace zelui::ui
