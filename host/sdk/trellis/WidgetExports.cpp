// Trellis.dll's exports about widgets, for the host and tests.
#include "MenuChoices.h"
#include "WidgetCursors.h"
#include "WidgetEvents.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IControlView.h"
#include "trellis/inspect/Widgets.h"

ITSUnknown* TrellisFocusedWidget(HWND window) { return trellis::focusedWidget(window); }

void TrellisSetFocusedWidget(HWND window, ITSUnknown* widget) { trellis::setFocusedWidget(window, widget); }

void TrellisSetHeldModifiers(std::uint32_t modifiers) { trellis::setHeldModifiers(modifiers); }

// Returns 1 with the frame in window coordinates, or 0 with `frame` untouched when the widget has
// no view or `frame` is null. The view's own frame gives only the size, the position coming from
// originInWindow: an own frame of {10, 20, 110, 50} at origin (40, 60) gives {40, 60, 140, 90}.
std::int16_t TrellisWidgetWindowFrame(ITSUnknown* widget, TSRect* frame) {
    const InterfacePtr<IControlView> view(widget, IControlView::kDefaultIID);
    if (!view || !frame) return 0;
    const TSPoint origin = trellis::originInWindow(widget);
    const TSRect own = view->GetFrame();
    *frame = {origin.x, origin.y, origin.x + own.right - own.left, origin.y + own.bottom - own.top};
    return 1;
}

void TrellisQueueMenuChoice(std::int32_t index) { trellis::queueMenuChoice(index); }

std::int32_t TrellisPendingMenuChoices() { return trellis::pendingMenuChoices(); }

void TrellisClearMenuChoices() { trellis::clearMenuChoices(); }

// A null `cursor` is ignored.
void TrellisCurrentCursor(CursorSpec* cursor) {
    if (cursor) *cursor = trellis::currentCursor();
}
