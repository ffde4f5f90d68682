#pragma once

#include "canvas_controls/ThemedPrimitives.h"

#include <cstdint>

namespace zelui::ui {

// Where a slider's pointer points; the first three lay the value out along x.
enum SliderDirection : std::int32_t {
    X_POINTER_UP = 0,
    X_POINTER_DOWN = 1,
    X_POINTER_UP_AND_DOWN = 2,
    Y_POINTER_LEFT = 3,
    Y_POINTER_RIGHT = 4,
    Y_POINTER_LEFT_AND_RIGHT = 5,
};

// The area a pointer or groove takes inside a rectangle, and the groove's line.
struct SliderGrooveAreas {
    RectF area;
    RectF groove;
};
SliderGrooveAreas SliderGroove(const RectF& rect, int direction, bool withTrack);

// The slider's window (only with track), then the value bar in the groove.
void DrawSlider(Drawbot& drawbot, int drawState, bool emphasised, int direction, bool withTrack,
                const RectF& valueRect, const RectF& trackRect);
void DrawSliderTrack(int drawState, bool emphasised, const RectF& rect, Drawbot& drawbot);
// A negative radius draws a plain rectangle.
void DrawSliderPart(const RectF& rect, int part, bool inactive, Drawbot& drawbot, float radius);
ColorID SliderPartFillColorId(int part, bool inactive);
void DrawSliderValueBar(Drawbot& drawbot, const RectF& groove, bool inactive, bool vertical);

// The pointer of a direction in the thumb's rectangle; any unknown direction points right.
void DrawSliderThumb(Drawbot& drawbot, int drawState, int direction, const RectF& rect, bool withTrack);
// Types 2 to 5: knob highlight, outer shadow, inner shadow, focus fill.
void ThumbPartFill(Drawbot& drawbot, zelui::drawbot::PathInterface& path, int type, int drawState);
// Types 0 and 1: the knob and the inner knob, a gradient down (or up) the rectangle.
void ThumbFaceGradient(int type, Drawbot& drawbot, zelui::drawbot::PathInterface& path, int drawState,
                       const RectF& rect);

}  // namespace zelui::ui
