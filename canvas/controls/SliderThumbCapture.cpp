/*
 * Carries a thumb drag from press to release. The range at construction is kept for a cancel,
 * while a second pair holds the range that moves are measured from. OnBegin announces the gesture
 * and may jump, each move hands the slider its offset from the press, and OnEnd lets the slider
 * commit or restore.
 */
#include "SliderThumbCapture.h"

#include "canvas_controls/ControlHelpers.h"

namespace zelui::ui {

template <typename T>
SliderThumbCapture<T>::SliderThumbCapture(const MouseEvent& press, UI_SliderT<T>* slider, bool jump)
    : InputCapture(press, slider),
      startLow_(slider->GetLow()),
      startHigh_(slider->GetHigh()),
      dragLow_(startLow_),
      dragHigh_(startHigh_),
      jump_(jump) {}

template <typename T>
UI_SliderT<T>* SliderThumbCapture<T>::GetOwnerSlider() const {
    return CheckedControlCast<UI_SliderT<T>>(GetOwner().get());
}

template <typename T>
void SliderThumbCapture<T>::OnBegin() {
    CountedRef<UI_SliderT<T>> slider(GetOwnerSlider());
    if (!slider) return;
    slider->NotifyInteractionBegin();
    if (!jump_) return;
    slider->JumpThumbToPoint(InitialEvent().position, InitialEvent().modifiers);
    // After a jump, moves must count from the centred thumb; the start pair stays as it was, so a
    // cancel also undoes the jump.
    dragLow_ = slider->GetLow();
    dragHigh_ = slider->GetHigh();
}

template <typename T>
bool SliderThumbCapture<T>::OnMouseEvent(const MouseEvent& event) {
    if (event.kind != kMouseMove) return false;
    CountedRef<UI_SliderT<T>> slider(GetOwnerSlider());
    if (!slider) return false;
    const PointT<float> press = InitialEvent().position;
    // The offset is the total since the press, so stopping at a limit leaves no error in later
    // moves.
    slider->DragThumb({event.position.x - press.x, event.position.y - press.y}, dragLow_, dragHigh_,
                      event.modifiers);
    return true;
}

template <typename T>
void SliderThumbCapture<T>::OnEnd() {
    CountedRef<UI_SliderT<T>> slider(GetOwnerSlider());
    if (!slider) return;
    if (UI_Button* thumb = slider->GetThumb()) thumb->Invalidate(nullptr);
    slider->EndGesture(IsCancelled(), startLow_, startHigh_);
}

template class SliderThumbCapture<float>;
template class SliderThumbCapture<double>;

}  // namespace zelui::ui
