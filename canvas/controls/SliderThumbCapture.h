#pragma once

#include "canvas_controls/UI_SliderT.h"
#include "canvas_nodes/InputCapture.h"

namespace zelui::ui {

// Dragging a slider's thumb: every move places the range from the press, and a
// cancel brings back the range the press found.
template <typename T>
class SliderThumbCapture : public InputCapture {
public:
    SliderThumbCapture(const MouseEvent& press, UI_SliderT<T>* slider, bool jump);

    void OnBegin() override;
    void OnEnd() override;
    bool OnMouseEvent(const MouseEvent& event) override;

    UI_SliderT<T>* GetOwnerSlider() const;

private:
    T startLow_, startHigh_;
    T dragLow_, dragHigh_;
    bool jump_;
};

extern template class SliderThumbCapture<float>;
extern template class SliderThumbCapture<double>;

}  // namespace zelui::ui
