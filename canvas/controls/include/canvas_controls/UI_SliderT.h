#pragma once

#include "canvas_controls/UI_Button.h"
#include "canvas_controls/UI_InteractiveControlView.h"

#include <cstdint>
#include <type_traits>

namespace zelui::ui {

// A control holding a value range inside limits, with a thumb (child 0) moved
// along a track to show where the range lies.
template <typename T>
class UI_SliderT : public UI_InteractiveControlView {
public:
    explicit UI_SliderT(bool horizontal);
    ~UI_SliderT() override;

    // The rectangle along which the thumb moves, in local coordinates.
    virtual RectF GetTrackRect();
    // Places and shows the thumb, or hides it where the range cannot be shown.
    virtual void ValueChanged();
    virtual float GetMinThumbLength();

    bool OnMouseEvent(UI_Node* target, const MouseEvent& event) override;
    bool OnKeyEvent(UI_Node* target, KeyboardEvent& event) override;
    void OnResized(const RectF&) override { ValueChanged(); }

    // Stores the pair without clamping and without notifying.
    void SetValues(T low, T high);
    // A slider's single value: both ends of the range.
    void SetValue(T value) requires std::is_same_v<T, double> { SetValues(value, value); }
    void SetRange(T minimum, T maximum);
    bool IsScrollable() const;
    // Moves both values by delta, no further than the limits leave room for.
    void ScrollBy(T delta);
    void Step(bool decrease, bool page, int count);
    // A step reported as a change and as a whole gesture.
    void StepAndNotify(bool decrease, bool page, int count);

    UI_Button* GetThumb();

    // Places the range at (baseLow, baseHigh) moved by the pointer's displacement
    // since the press, in proportion to the free track.
    void DragThumb(const PointT<float>& offset, T baseLow, T baseHigh, std::uint8_t modifiers);
    // Moves the thumb's centre to the point, reporting one update when it moved.
    void JumpThumbToPoint(const PointT<float>& point, std::uint8_t modifiers);
    // Ends a press gesture: a cancel brings back the range the press found.
    void EndGesture(bool cancelled, T startLow, T startHigh);

    bool IsHorizontal() const { return horizontal_; }
    T GetLow() const { return low_; }
    T GetHigh() const { return high_; }
    T GetMinimum() const { return minimum_; }
    T GetMaximum() const { return maximum_; }
    T GetPageSize() const { return pageSize_; }
    T GetLineSize() const { return lineSize_; }
    void SetPageSize(T size) { pageSize_ = size; }
    void SetLineSize(T size) { lineSize_ = size; }

    // 0 pages toward the pointer, 1 jumps the thumb there, anything else ignores
    // presses on the track.
    std::int32_t clickBehavior = 0;

protected:
    void SetHorizontal(bool horizontal) { horizontal_ = horizontal; }

private:
    bool startPressCapture(UI_Node* target, const MouseEvent& event);

    bool horizontal_ = false;
    T low_ = 0, high_ = 0;
    T minimum_ = 0, maximum_ = 0;
    T pageSize_ = 0;
    T lineSize_ = 0;
};

// Nearest whole number with halves going up: 2.5 gives 3, -2.5 gives -2.
float RoundHalfUp(float value);

extern template class UI_SliderT<float>;
extern template class UI_SliderT<double>;

}  // namespace zelui::ui
