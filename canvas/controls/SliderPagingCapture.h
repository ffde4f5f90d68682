#pragma once

#include "canvas_controls/UI_SliderT.h"
#include "canvas_nodes/InputCapture.h"
#include "canvas_nodes/Timestamp.h"

#include <cstdint>

namespace zelui::ui {

// A press on a slider's track: one page toward the pointer at once, then more
// after a pause until the thumb reaches the pointer.
template <typename T>
class SliderPagingCapture : public InputCapture {
public:
    SliderPagingCapture(const MouseEvent& press, UI_SliderT<T>* slider, bool decrease,
                        float repeatInterval);

    void OnBegin() override;
    void OnEnd() override;
    bool OnMouseEvent(const MouseEvent& event) override;
    bool OnTimer(std::intptr_t argument) override;

    UI_SliderT<T>* GetOwnerSlider() const;
    std::intptr_t GetTimerData() const { return timerData_; }

private:
    void pageOnce(UI_SliderT<T>& slider);

    bool decrease_;
    float repeatInterval_;
    Timestamp startTime_;
    PointT<float> pointer_;
    T startLow_, startHigh_;
    std::intptr_t timerData_;
};

extern template class SliderPagingCapture<float>;
extern template class SliderPagingCapture<double>;

}  // namespace zelui::ui
