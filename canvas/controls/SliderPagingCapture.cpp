/*
 * Pages a slider for as long as the mouse is held: one page at the start, then more on a timer
 * until the thumb reaches the pointer. Mouse moves only record the position, and the timer handler
 * decides from it. The range at the press is kept so that the end of the gesture can pass it on
 * together with whether it was cancelled.
 */
#include "SliderPagingCapture.h"

#include "canvas_controls/ControlHelpers.h"

namespace zelui::ui {

namespace {

constexpr long double kRepeatDelay = 0.25L;

// Apart from the ids nodes pick for themselves and from the buttons' repeat ids.
std::intptr_t nextPagingTimerId() {
    static std::intptr_t counter = -500000;
    return counter--;
}

}  // namespace

// The start values are read here, before OnBegin pages for the first time.
template <typename T>
SliderPagingCapture<T>::SliderPagingCapture(const MouseEvent& press, UI_SliderT<T>* slider,
                                            bool decrease, float repeatInterval)
    : InputCapture(press, slider),
      decrease_(decrease),
      repeatInterval_(repeatInterval),
      pointer_(press.position),
      startLow_(slider->GetLow()),
      startHigh_(slider->GetHigh()),
      timerData_(nextPagingTimerId()) {}

template <typename T>
UI_SliderT<T>* SliderPagingCapture<T>::GetOwnerSlider() const {
    return CheckedControlCast<UI_SliderT<T>>(GetOwner().get());
}

// At the end of the range a step may change nothing, and then no update is sent.
template <typename T>
void SliderPagingCapture<T>::pageOnce(UI_SliderT<T>& slider) {
    const T low = slider.GetLow(), high = slider.GetHigh();
    slider.Step(decrease_, true, 1);
    if (slider.GetLow() != low || slider.GetHigh() != high) slider.NotifyInteractionUpdate(0);
}

template <typename T>
void SliderPagingCapture<T>::OnBegin() {
    CountedRef<UI_SliderT<T>> slider(GetOwnerSlider());
    if (!slider) return;
    slider->NotifyInteractionBegin();
    pageOnce(*slider);
    // Taken after the first page, so the repeat delay counts from there.
    TakeTimeStamp(startTime_);
    if (repeatInterval_ != 0) slider->StartTimer(repeatInterval_, timerData_);
}

template <typename T>
bool SliderPagingCapture<T>::OnMouseEvent(const MouseEvent& event) {
    if (event.kind == kMouseMove) pointer_ = event.position;
    return false;
}

// Returns true for its own timer even when it does not page; other ids are passed on.
template <typename T>
bool SliderPagingCapture<T>::OnTimer(std::intptr_t argument) {
    if (argument != timerData_) return false;
    CountedRef<UI_SliderT<T>> slider(GetOwnerSlider());
    if (!slider || !slider->IsHovered(false)) return true;
    if (!(SecondsBetween(CaptureTimestamp(), startTime_) > kRepeatDelay)) return true;
    UI_Button* thumb = slider->GetThumb();
    if (!thumb) return true;
    const RectF bounds = thumb->GetBounds(true);
    const bool horizontal = slider->IsHorizontal();
    const float start = horizontal ? bounds.x : bounds.y;
    const float end = start + (horizontal ? bounds.width : bounds.height);
    const float at = horizontal ? pointer_.x : pointer_.y;
    // With the thumb at 40 to 60, a pointer at 75 pages upward, while one at 50 is already covered
    // and stops it.
    if (decrease_ ? start > at : end < at) pageOnce(*slider);
    return true;
}

template <typename T>
void SliderPagingCapture<T>::OnEnd() {
    CountedRef<UI_SliderT<T>> slider(GetOwnerSlider());
    if (!slider) return;
    // Mirrors the condition in OnBegin, where an interval of zero starts no timer.
    if (repeatInterval_ != 0) slider->StopTimer(timerData_);
    slider->EndGesture(IsCancelled(), startLow_, startHigh_);
}

// The member bodies are defined in this source, so these are the value types it provides.
template class SliderPagingCapture<float>;
template class SliderPagingCapture<double>;

}  // namespace zelui::ui
