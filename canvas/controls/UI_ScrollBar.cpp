/*
 * Builds a scroll bar on the float slider by adding a track and, unless the flags refuse them, an
 * arrow button at both ends. The child order is fixed: the thumb is 0, the decreasing arrow 1 and
 * the increasing arrow 2. The arrows are placed from the bounds, GetTrackRect returns what is left
 * between them, and the base class places the thumb there. Arrow presses step the value and are
 * passed on as the bar's own interaction.
 */
#include "canvas_controls/UI_ScrollBar.h"

#include "ScrollBarPainting.h"
#include "canvas_controls/ControlHelpers.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_theme/Theme.h"

#include <memory>

namespace zelui::ui {

UI_ScrollBar::UI_ScrollBar(std::uint32_t scrollBarFlags)
    : UI_SliderT<float>((scrollBarFlags & ScrollBarHorizontal) != 0), scrollBarFlags_(scrollBarFlags) {
    SetName("UI_ScrollBar");
    const bool vertical = (scrollBarFlags & ScrollBarVertical) != 0;
    CountedRef<UI_ScrollThumb> thumb(new UI_ScrollThumb(vertical));
    InsertChildAt(0, thumb.get());
    if ((scrollBarFlags & ScrollBarNoArrows) == 0) {
        // The decreasing arrow goes first because GetArrowButton looks the arrows up by index.
        for (bool decrement : {true, false}) {
            CountedRef<UI_ScrollButton> arrow(new UI_ScrollButton(decrement, vertical));
            InsertChildAt(ChildCount(), arrow.get());
            arrow->AddInteractionHandler(std::make_shared<InteractionHandlers::Function>(
                [this](UI_InteractiveControlChangedMessage& m) { onArrowButtonInteraction(m); }));
            arrow->SetVisible(true);
        }
    }
    layOutArrows();
    // A press on the track pages towards the pointer instead of jumping there.
    clickBehavior = 0;
}

UI_ScrollBar::~UI_ScrollBar() = default;

UI_Button* UI_ScrollBar::GetArrowButton(bool decrement) {
    return CheckedControlCast<UI_Button>(GetChild(decrement ? 1 : 2).get());
}

void UI_ScrollBar::layOutArrows() {
    if (!hasArrows()) return;
    const RectF b = GetBounds(false);
    const bool horizontal = IsHorizontal();
    const float thickness = horizontal ? b.height : b.width;
    const float length = horizontal ? b.width : b.height;
    // The arrow's length follows from the thickness: 16 gives 14 * 15 / 11 = 19.09, so 19.
    float a = RoundHalfUp((thickness - 2) * 15 / 11);
    // On a bar too short for both, the arrows share the length and leave no track: with 19 wanted
    // and a length of 30, they get 15 each.
    if (length < 2 * a) a = length / 2;
    if (horizontal) {
        GetArrowButton(true)->SetBounds({b.x, b.y, a, b.height});
        GetArrowButton(false)->SetBounds({b.x + b.width - a, b.y, a, b.height});
    } else {
        GetArrowButton(true)->SetBounds({b.x, b.y, b.width, a});
        GetArrowButton(false)->SetBounds({b.x, b.y + b.height - a, b.width, a});
    }
}

void UI_ScrollBar::OnResized(const RectF&) {
    // The arrows must move first, since ValueChanged places the thumb in the track between them.
    layOutArrows();
    ValueChanged();
}

RectF UI_ScrollBar::GetTrackRect() {
    const RectF b = GetBounds(false);
    if (!hasArrows()) return b;
    const RectF before = GetArrowButton(true)->GetBounds(true);
    const RectF after = GetArrowButton(false)->GetBounds(true);
    // A bar 200 long and 16 thick has arrows of 19, so its track runs from 19 to 181.
    if (IsHorizontal()) return {before.right(), b.y, after.x - before.right(), b.height};
    return {b.x, before.bottom(), b.width, after.y - before.bottom()};
}

void UI_ScrollBar::ValueChanged() {
    if (hasArrows()) {
        // With nothing to scroll the arrows are disabled, in step with the base class hiding the
        // thumb.
        const bool disabled = !IsScrollable();
        GetArrowButton(true)->SetDisabled(disabled);
        GetArrowButton(false)->SetDisabled(disabled);
    }
    UI_SliderT<float>::ValueChanged();
}

void UI_ScrollBar::onArrowButtonInteraction(UI_InteractiveControlChangedMessage& message) {
    // Handlers notified below may release the bar.
    CountedRef<UI_ScrollBar> self(this);
    switch (message.kind) {
    case kInteractionBegin:
        // Falling through makes the press itself step once, before the first update arrives.
        NotifyInteractionBegin();
        [[fallthrough]];
    case kInteractionUpdate: {
        const float low = GetLow(), high = GetHigh();
        const auto* arrow = dynamic_cast<const UI_ScrollButton*>(message.sender);
        Step(arrow && arrow->IsDecrement(), false, 1);
        // At a limit the step changes nothing, and no update is sent.
        if (GetLow() != low || GetHigh() != high) NotifyInteractionUpdate(message.modifiers);
        break;
    }
    case kInteractionCommit:
        NotifyInteractionCommit();
        NotifyChanged();
        break;
    case kInteractionCancel:
        // Steps already taken stay; the values from before the press are not restored.
        NotifyInteractionCancel();
        break;
    default:
        break;
    }
}

void UI_ScrollBar::Draw(Drawbot& drawbot) {
    const bool inactive = (GetDrawState() & kDrawDisabled) != 0 || IsUndetermined();
    PaintScrollBarTrack(drawbot, GetBounds(false), inactive, IsHorizontal());
    DrawChildren(drawbot);
}

}  // namespace zelui::ui
