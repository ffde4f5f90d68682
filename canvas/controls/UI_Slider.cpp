/*
 * Gives the double slider a pointer in one of six directions, which also decides its orientation,
 * proportions and drawing. The direction constants are ordered with the horizontal ones first, so
 * a single comparison tells the orientation. The pointer is child 0 and carries its own copy of
 * the direction and track setting, so a new direction means a new pointer. While drawing, it asks
 * the slider above it about dragging and focus.
 */
#include "canvas_controls/UI_Slider.h"

#include "ThumbOwner.h"

namespace zelui::ui {

UI_Slider::UI_Slider(std::int32_t direction)
    : UI_SliderT<double>(direction <= X_POINTER_UP_AND_DOWN), direction_(direction) {
    SetName("UI_Slider");
    insertThumb();
    // A press on the track takes the pointer straight there instead of paging.
    clickBehavior = 1;
}

UI_Slider::~UI_Slider() = default;

void UI_Slider::insertThumb() {
    CountedRef<UI_SliderThumb> thumb(new UI_SliderThumb(direction_, withTrack_));
    InsertChildAt(0, thumb.get());
}

void UI_Slider::SetDirection(std::int32_t direction) {
    direction_ = direction;
    // The pointer is replaced, never reshaped.
    if (ChildCount() > 0) RemoveChild(GetChild(0).get());
    insertThumb();
    SetHorizontal(direction <= X_POINTER_UP_AND_DOWN);
    // The new pointer has no place until this runs, and the placement depends on the orientation
    // set just before.
    ValueChanged();
}

float UI_Slider::GetIdealThickness(std::int32_t direction, bool withTrack) {
    switch (direction) {
    case X_POINTER_UP:
    case X_POINTER_DOWN:
        return withTrack ? 27 : 18;
    case X_POINTER_UP_AND_DOWN:
        return withTrack ? 27 : 25;
    case Y_POINTER_LEFT:
    case Y_POINTER_RIGHT:
        return withTrack ? 29 : 17;
    case Y_POINTER_LEFT_AND_RIGHT:
        return withTrack ? 29 : 24;
    default:
        return 0;
    }
}

RectF UI_Slider::GetTrackRect() {
    RectF track = GetBounds(false);
    if (!withTrack_) return track;
    if (IsHorizontal()) {
        // The inset is 4 at both ends here, but 2 at the top and 4 at the bottom of a vertical
        // track.
        track.x += 4;
        track.width -= 8;
    } else {
        track.y += 2;
        track.height -= 6;
    }
    return track;
}

float UI_Slider::GetMinThumbLength() {
    float length = IsHorizontal() ? 13.0f : 14.0f;
    const RectF bounds = GetBounds(false);
    const float cross = IsHorizontal() ? bounds.height : bounds.width;
    // The pointer keeps its proportions: 36 high where 18 is ideal doubles 13 to 26. An unknown
    // direction has an ideal of 0, which makes the length infinite, and ValueChanged then hides
    // the pointer.
    if (cross != 0) length = cross / GetIdealThickness(direction_, withTrack_) * length;
    return RoundHalfUp(length);
}

void UI_Slider::Draw(Drawbot& drawbot) {
    RectF value = GetTrackRect();
    // The pointer's centre travels between half a pointer from either end, so the value area is
    // cut to that: 200 wide with a pointer of 13 leaves 6.5 to 193.5.
    const float half = GetMinThumbLength() / 2;
    if (IsHorizontal()) {
        value.x += half;
        value.width -= 2 * half;
    } else {
        value.y += half;
        value.height -= 2 * half;
    }
    DrawSlider(drawbot, GetDrawState(), IsUndetermined(), direction_, withTrack_, value, GetBounds(false));
    DrawChildren(drawbot);
}

UI_SliderThumb::UI_SliderThumb(std::int32_t direction, bool withTrack)
    : direction_(direction), withTrack_(withTrack) {
    SetName("UI_SliderThumb");
}

void UI_SliderThumb::Draw(Drawbot& drawbot) {
    UI_Slider* slider = ThumbOwnerAbove<UI_Slider>(this);
    int state = GetDrawState();
    // A dragged pointer looks hovered, and it shows the slider's focus.
    if (IsThumbDraggedBy<double>(slider)) state |= kDrawHovered;
    if (slider && (slider->GetDrawState() & kDrawFocused)) state |= kDrawFocused;
    DrawSliderThumb(drawbot, state, direction_, GetBounds(false), withTrack_);
}

}  // namespace zelui::ui
