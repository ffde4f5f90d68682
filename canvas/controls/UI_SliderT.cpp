/*
 * Holds the value model and input handling that sliders and scroll bars share: a range from low_
 * to high_ within limits, where equal ends stand for a single value. SetValues and SetRange store
 * what they are given and let ValueChanged place the thumb, while ScrollBy is where movement is
 * held to the limits. Wheel and keys go through StepAndNotify; a left press starts a capture
 * object, and DragThumb, JumpThumbToPoint and EndGesture carry out and report drags. The setters
 * themselves send no notifications.
 */
#include "canvas_controls/UI_SliderT.h"

#include "SliderPagingCapture.h"
#include "SliderThumbCapture.h"
#include "canvas_controls/ControlHelpers.h"
#include "canvas_nodes/UI_NodeManager.h"

#include <cmath>
#include <cstdlib>

namespace zelui::ui {

namespace {

constexpr std::uint32_t kArrowLeft = 42;
constexpr std::uint32_t kArrowRight = 43;
constexpr std::uint32_t kArrowUp = 44;
constexpr std::uint32_t kArrowDown = 45;

constexpr float kPagingRepeatInterval = 0.05f;

}  // namespace

// Halves go up for negative numbers too: 43.5 gives 44 and -2.5 gives -2, where std::round would
// give -3.
float RoundHalfUp(float value) { return std::floor(value + 0.5f); }

template <typename T>
UI_SliderT<T>::UI_SliderT(bool horizontal) : horizontal_(horizontal) {
    SetName("UI_SliderT");
}

template <typename T>
UI_SliderT<T>::~UI_SliderT() = default;

template <typename T>
RectF UI_SliderT<T>::GetTrackRect() {
    return GetBounds(false);
}

// By default the thumb is at least as long as the track is thick, so it does not get shorter than
// a square.
template <typename T>
float UI_SliderT<T>::GetMinThumbLength() {
    const RectF track = GetTrackRect();
    return horizontal_ ? track.height : track.width;
}

// Child 0 is the thumb by convention, so derived classes must insert it before any other child.
template <typename T>
UI_Button* UI_SliderT<T>::GetThumb() {
    if (ChildCount() == 0) return nullptr;
    return CheckedControlCast<UI_Button>(GetChild(0).get());
}

// Places the thumb from the values. On a track of 200 with limits 0 to 100 and values 20 to 40,
// the thumb is 200 * 20 / 100 = 40 long. That leaves 160 free for a span of 80, so it starts at 20
// / 80 * 160 = 40.
template <typename T>
void UI_SliderT<T>::ValueChanged() {
    UI_Button* thumb = ChildCount() == 0 ? nullptr : GetThumb();
    if (!thumb) return;
    // Any failed requirement hides the thumb, which keeps its last bounds.
    auto placed = [&]() -> bool {
        if (!IsScrollable()) return false;
        const RectF track = GetTrackRect();
        const float length = horizontal_ ? track.width : track.height;
        const float minLength = GetMinThumbLength();
        // The track must be half as long again as the shortest thumb, or there is too little room
        // to move it.
        if (!(minLength * 1.5f <= length)) return false;
        const T extent = maximum_ - minimum_;
        float thumbLength = RoundHalfUp(static_cast<float>(length * (high_ - low_) / extent));
        if (minLength > thumbLength) thumbLength = minLength;
        // Measured after the thumb was raised to its minimum, so a lengthened thumb still touches
        // both ends of the track: one raised from 4 to 25 on 200 travels 175.
        const float free = length - thumbLength;
        const T span = extent - (high_ - low_);
        if (!(span > 0)) return false;
        const float start = RoundHalfUp(static_cast<float>((low_ - minimum_) / span * free) +
                                        (horizontal_ ? track.x : track.y));
        // Limits too far apart for a float leave nothing to place.
        if (!std::isfinite(start) || !std::isfinite(thumbLength)) return false;
        RectF bounds = track;
        if (horizontal_) {
            bounds.x = start;
            bounds.width = thumbLength;
        } else {
            bounds.y = start;
            bounds.height = thumbLength;
        }
        thumb->SetBounds(bounds);
        return true;
    };
    thumb->SetVisible(placed());
}

// The values are neither ordered nor clamped. Values outside the limits are stored as given, and
// IsScrollable then answers false. Setting the same values still repaints an undetermined control,
// since it stops being undetermined.
template <typename T>
void UI_SliderT<T>::SetValues(T low, T high) {
    const bool wasUndetermined = IsUndetermined();
    if (wasUndetermined) ClearUndetermined();
    const bool changed = low != low_ || high != high_;
    if (changed) {
        low_ = low;
        high_ = high;
    }
    if (wasUndetermined || changed) {
        Invalidate(nullptr);
        ValueChanged();
    }
}

// The values stay as they are, so narrower limits can leave them outside and hide the thumb until
// they are set again.
template <typename T>
void UI_SliderT<T>::SetRange(T minimum, T maximum) {
    if (minimum == minimum_ && maximum == maximum_) return;
    minimum_ = minimum;
    maximum_ = maximum;
    Invalidate(nullptr);
    ValueChanged();
}

template <typename T>
bool UI_SliderT<T>::IsScrollable() const {
    if (IsUndetermined()) return false;
    // Written so that a NaN anywhere answers false.
    return low_ >= minimum_ && high_ <= maximum_ && (low_ != minimum_ || high_ != maximum_) &&
           minimum_ < maximum_;
}

// Shifts both ends by the same amount, so the range keeps its width. With limits 0 to 100 and
// values 70 to 90, a delta of 20 is cut to the room of 10 and gives 80 to 100.
template <typename T>
void UI_SliderT<T>::ScrollBy(T delta) {
    T applied;
    if (delta > 0) {
        const T room = maximum_ - high_;
        applied = delta < room ? delta : room;
    } else if (delta < 0) {
        const T room = minimum_ - low_;
        applied = room < delta ? delta : room;
    } else {
        return;  // 0 or NaN
    }
    // NaN limits or values, or infinite ones meeting, would leave a range that is
    // no longer ordered: nothing moves.
    const T newLow = low_ + applied, newHigh = high_ + applied;
    if (std::isnan(newLow) || std::isnan(newHigh)) return;
    SetValues(newLow, newHigh);
}

template <typename T>
void UI_SliderT<T>::Step(bool decrease, bool page, int count) {
    T amount = page ? pageSize_ : lineSize_;
    if (amount == 0) {
        // With no size set, the step comes from the values. In limits of 0 to 100 a single value
        // pages by a fifth, 20, and a range pages by its own width. A line is a tenth of a page.
        const T extent = high_ - low_;
        if (extent == 0)
            amount = static_cast<T>(count) * (maximum_ - minimum_) / 5;
        else
            amount = extent * static_cast<T>(count);
        if (!page) amount = amount / 10;
    }
    if (decrease) amount = -amount;
    ScrollBy(amount);
}

template <typename T>
void UI_SliderT<T>::StepAndNotify(bool decrease, bool page, int count) {
    // A handler may let go of the control.
    CountedRef<UI_SliderT<T>> self(this);
    const T oldLow = low_, oldHigh = high_;
    if (count != 0) Step(decrease, page, count);
    // A step against a limit is silent. Otherwise the changed notice goes out before the
    // interaction messages, whereas EndGesture sends it last.
    if (oldLow == low_ && oldHigh == high_) return;
    NotifyChanged();
    NotifyInteractionBegin();
    NotifyInteractionUpdate(0);
    InteractionScope scope(*this);
    scope.Commit();
}

// The offset is the whole distance since the gesture began and is applied to the values from that
// moment. Overshooting an end and coming back therefore keeps the thumb under the pointer.
template <typename T>
void UI_SliderT<T>::DragThumb(const PointT<float>& offset, T baseLow, T baseHigh, std::uint8_t modifiers) {
    const T extent = maximum_ - minimum_;
    const T span = extent - (high_ - low_);
    if (!(span > 0)) return;
    UI_Button* thumb = GetThumb();
    if (!thumb) return;
    const RectF track = GetTrackRect();
    const RectF bounds = thumb->GetBounds(true);
    const float free = horizontal_ ? track.width - bounds.width : track.height - bounds.height;
    // A hidden thumb keeps stale bounds that may fill the track: with no free
    // length there is nowhere to drag to, and dividing would store infinities.
    if (!(free > 0)) return;
    // Turns pixels into a share of the limits: 16 of 160 free pixels with a span of 80 in 100
    // gives 0.08, which moves the values by 8.
    const T f = static_cast<T>(horizontal_ ? offset.x : offset.y) / free * span / extent;
    if (f == 0 || f != f) return;
    const T entryLow = low_, entryHigh = high_;
    SetValues(baseLow, baseHigh);
    ScrollBy(f * extent);
    // Compared with the values on entry, so the passing return to the base is not reported as a
    // change.
    if (low_ != entryLow || high_ != entryHigh) NotifyInteractionUpdate(modifiers);
}

// Moves the range to the minimum first, which puts the thumb at a known place, then drags it by
// the distance from its centre to the point. On a track of 200 with a thumb of 13, point 100 is
// 93.5 from the centre at 6.5. That is half of the 187 free pixels, so the value lands halfway.
template <typename T>
void UI_SliderT<T>::JumpThumbToPoint(const PointT<float>& point, std::uint8_t modifiers) {
    const T width = high_ - low_;
    const T entryLow = low_, entryHigh = high_;
    SetValues(minimum_, low_ != high_ ? minimum_ + width : minimum_);
    const T jumpedLow = low_, jumpedHigh = high_;
    UI_Button* thumb = GetThumb();
    if (!thumb) return;
    const RectF bounds = thumb->GetBounds(true);
    const PointT<float> centre{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    DragThumb({point.x - centre.x, point.y - centre.y}, jumpedLow, jumpedHigh, modifiers);
    const bool jumped = jumpedLow != entryLow || jumpedHigh != entryHigh;
    // DragThumb reports a move away from the minimum itself. This covers the point that leaves the
    // value at the minimum, so one jump does not send two updates.
    if (jumped && low_ == jumpedLow && high_ == jumpedHigh) NotifyInteractionUpdate(modifiers);
}

// The start values are those from before the gesture. Cancelling puts them back and sends an
// update first, so listeners drop what they saw during the drag, and no changed notice follows.
template <typename T>
void UI_SliderT<T>::EndGesture(bool cancelled, T startLow, T startHigh) {
    CountedRef<UI_SliderT<T>> self(this);
    if (cancelled) {
        SetValues(startLow, startHigh);
        NotifyInteractionUpdate(0);
        NotifyInteractionCancel();
    } else {
        NotifyInteractionCommit();
        NotifyChanged();
    }
}

template <typename T>
bool UI_SliderT<T>::OnMouseEvent(UI_Node* target, const MouseEvent& event) {
    if (IsDisabled()) return false;
    if (event.kind == kMousePress && event.button == kButtonLeft) return startPressCapture(target, event);
    if (event.kind == kMouseWheel && event.wheelSteps != 0) {
        const int steps = event.wheelSteps;
        StepAndNotify(steps > 0, false, std::abs(steps));
        return true;
    }
    return false;
}

template <typename T>
bool UI_SliderT<T>::OnKeyEvent(UI_Node*, KeyboardEvent& event) {
    if (IsDisabled() || event.kind != kKeyDown) return false;
    // The keypad's arrows step as well.
    const std::uint32_t key = event.GetKey() & ~kKeypadKeyBit;
    if (key != kArrowUp && key != kArrowDown && key != kArrowLeft && key != kArrowRight) return false;
    // Up and left go towards the minimum, and Shift pages instead of moving by a line. The key
    // counts as handled even at a limit.
    StepAndNotify(key == kArrowUp || key == kArrowLeft, (event.modifiers & kModifierShift) != 0, 1);
    return true;
}

template <typename T>
bool UI_SliderT<T>::startPressCapture(UI_Node* target, const MouseEvent& event) {
    // Taking the focus may run handlers that release the control.
    CountedRef<UI_SliderT<T>> self(this);
    if (AcceptsFocus()) TakeFocus();
    UI_Button* thumb = ChildCount() == 0 ? nullptr : GetThumb();
    // Presses on other children, such as a scroll bar's arrows, are left to those children, though
    // the focus has been taken by then.
    if (target != this && (!thumb || target != thumb)) return false;
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (!manager) return false;
    if (thumb && target == thumb) {
        manager->StartCapture(new SliderThumbCapture<T>(event, this, false));
    } else if (clickBehavior == 0 && thumb && thumb->IsVisible()) {
        const RectF bounds = thumb->GetBounds(true);
        // Pages towards the press: a thumb centre beyond the pointer means decreasing.
        const bool decrease = horizontal_ ? bounds.x + bounds.width / 2 > event.position.x
                                          : bounds.y + bounds.height / 2 > event.position.y;
        manager->StartCapture(new SliderPagingCapture<T>(event, this, decrease, kPagingRepeatInterval));
    } else if (clickBehavior == 1 && thumb) {
        // Needs no visible thumb, unlike paging.
        manager->StartCapture(new SliderThumbCapture<T>(event, this, true));
    }
    return true;
}

// The member functions are defined in this source file, so other code can link only against the
// types instantiated here: float for scroll bars and double for sliders.
template class UI_SliderT<float>;
template class UI_SliderT<double>;

}  // namespace zelui::ui
