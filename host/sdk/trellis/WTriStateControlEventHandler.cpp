/*
 * Turns mouse and space key events into state changes of a tri-state control. Button down only
 * sets pressed_; button up clears it and calls Click when the press began here and ends over the
 * control. Click then moves the tri-state data on.
 */
#include "trellis/WTriStateControlEventHandler.h"

#include "lintel/InterfacePtr.h"
#include "trellis/IControlData.h"
#include "trellis/IControlView.h"

#include <windows.h>

namespace {

bool over(ITSUnknown* widget, const TSPoint& where) {
    const InterfacePtr<IControlView> view(widget, IControlView::kDefaultIID);
    if (!view) return false;
    const TSRect frame = view->GetFrame();
    // The point is relative to the control, and the far edges are outside: a width of 20 accepts 0
    // but not 20.
    return where.x >= 0 && where.y >= 0 && where.x < frame.right - frame.left &&
           where.y < frame.bottom - frame.top;
}

}  // namespace

// A press starts on the control and the release completes the click only
// over it, so dragging off cancels; the press shows while it is held.
bool16 WTriStateControlEventHandler::HandleEvent(const WidgetEvent& event) {
    switch (event.kind) {
    case WidgetEventKind::ButtonDown:
    case WidgetEventKind::DoubleClick:
        pressed_ = true;
        return kTrue;
    case WidgetEventKind::ButtonUp: {
        const bool completed = pressed_ && over(Boss(), event.where);
        // Cleared before Click, so whatever the state change sets off already finds the button up.
        pressed_ = false;
        if (completed) Click();
        return kTrue;
    }
    case WidgetEventKind::KeyDown:
        if (event.key != VK_SPACE) return kFalse;
        Click();
        return kTrue;
    default:
        return kFalse;
    }
}

void WTriStateControlEventHandler::Click() {
    const InterfacePtr<ITriStateControlData> state(Boss(), ITriStateControlData::kDefaultIID);
    if (!state) return;
    // With mixed allowed, clicks cycle from unselected to selected to mixed and back, unless
    // ClickOnlyTurnsOn stops them at selected.
    if (ClickGoesThroughMixed() && state->IsMixed()) return state->Deselect();
    if (!state->IsSelected()) return state->Select();
    if (ClickOnlyTurnsOn()) return;
    if (ClickGoesThroughMixed())
        state->SetMixed();
    else
        state->Deselect();
}
