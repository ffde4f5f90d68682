/*
 * Repaints one widget's area at once, through the window's device context, without waiting for a
 * paint message. The widget's root leads to the window, the widget's frame becomes whole client
 * pixels, and paintPanelArea gets the root with that area. kFalse means nothing was painted, as
 * when a widget on the way up is hidden or the area misses the client area.
 */
#include "trellis/WidgetRedraw.h"

#include "PanelManager.h"
#include "PanelPainting.h"
#include "WidgetEvents.h"
#include "WidgetUtilities.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IControlView.h"
#include "trellis/IWidgetParent.h"

#include <windows.h>

#include <algorithm>
#include <cmath>

namespace {

// Whether the widget and every widget above it is shown.
bool shownUpToRoot(ITSUnknown* widget) {
    for (ITSUnknown* at = widget; at;) {
        const InterfacePtr<IControlView> view(at, IControlView::kDefaultIID);
        if (!view || !view->IsVisible()) return false;
        const InterfacePtr<IWidgetParent> place(at, IWidgetParent::kDefaultIID);
        at = place ? place->GetParent() : nullptr;
    }
    return true;
}

// The whole pixels a span covers, within 0 to the limit; a span that is no
// number covers none.
void coveredPixels(double from, double length, LONG limit, LONG& first, LONG& end) {
    // Rounds outwards, so a partly covered pixel counts: from 10.4 with length 5.2 gives 10 to 16.
    // Clamping comes before the cast because a double beyond LONG's range has no defined
    // conversion.
    first = end = 0;
    if (!std::isfinite(from) || !std::isfinite(length) || length <= 0) return;
    first = static_cast<LONG>(std::clamp(std::floor(from), 0.0, static_cast<double>(limit)));
    end = static_cast<LONG>(std::clamp(std::ceil(from + length), 0.0, static_cast<double>(limit)));
}

}  // namespace

bool16 RedrawWidgetNow(ITSUnknown* widget) {
    if (!widget || !shownUpToRoot(widget)) return kFalse;
    ITSUnknown* root = trellis::rootWidgetOf(widget);
    HWND window = trellis::windowOfView(root);
    if (!window || !IsWindowVisible(window)) return kFalse;
    // Needs no null check: shownUpToRoot has already found this interface on the widget.
    const InterfacePtr<IControlView> view(widget, IControlView::kDefaultIID);
    const TSRect frame = view->GetFrame();
    const TSPoint origin = trellis::originInWindow(widget);
    RECT client{};
    GetClientRect(window, &client);
    RECT area{};
    coveredPixels(origin.x, frame.right - frame.left, client.right, area.left, area.right);
    coveredPixels(origin.y, frame.bottom - frame.top, client.bottom, area.top, area.bottom);
    if (area.right <= area.left || area.bottom <= area.top) return kFalse;
    HDC dc = GetDC(window);
    if (!dc) return kFalse;
    trellis::paintPanelArea(dc, root, area);
    ReleaseDC(window, dc);
    return kTrue;
}
