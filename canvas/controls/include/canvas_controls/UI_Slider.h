#pragma once

#include "canvas_controls/SliderPrimitives.h"
#include "canvas_controls/UI_Button.h"
#include "canvas_controls/UI_SliderT.h"

#include <cstdint>

namespace zelui::ui {

// A single value shown by a pointer that points in one of six directions.
class UI_Slider : public UI_SliderT<double> {
public:
    explicit UI_Slider(std::int32_t direction);
    ~UI_Slider() override;

    void Draw(Drawbot& drawbot) override;
    RectF GetTrackRect() override;
    // The pointer's length along the track, scaled with the slider's thickness.
    float GetMinThumbLength() override;
    bool ShowsHoverFeedback(bool) override { return !IsDisabled(); }
    bool RedrawsOnFocusChange(bool) override { return true; }

    // Puts a new pointer of the direction in place of the old one.
    void SetDirection(std::int32_t direction);
    std::int32_t GetDirection() const { return direction_; }
    bool HasTrack() const { return withTrack_; }

    // The natural cross size of a slider; 0 for an unknown direction.
    static float GetIdealThickness(std::int32_t direction, bool withTrack);

    // How many steps the range is divided into; 0 leaves it continuous.
    void SetIntervalCount(std::uint32_t count) { intervalCount_ = count; }
    std::uint32_t GetIntervalCount() const { return intervalCount_; }

private:
    void insertThumb();

    std::int32_t direction_;
    bool withTrack_ = false;
    std::uint32_t intervalCount_ = 0;
};

// A slider's pointer; presses on it belong to the slider.
class UI_SliderThumb : public UI_Button {
public:
    UI_SliderThumb(std::int32_t direction, bool withTrack);
    void Draw(Drawbot& drawbot) override;
    bool OnMouseEvent(UI_Node*, const MouseEvent&) override { return false; }
    std::int32_t GetDirection() const { return direction_; }

private:
    std::int32_t direction_;
    bool withTrack_;
};

}  // namespace zelui::ui
