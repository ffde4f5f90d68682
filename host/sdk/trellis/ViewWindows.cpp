/*
 * Finds where a view's window lies on the screen: the fixed kLayoutViewScreenOrigin for a layout
 * view, or the client corner of the root widget's window for any other widget.
 */
#include "ViewWindows.h"

#include "PanelManager.h"
#include "WidgetUtilities.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IControlView.h"

namespace trellis {
namespace {

bool isLayoutView(ITSUnknown* view) {
    const InterfacePtr<IBoss> boss(view, kBossIID);
    return boss && boss->GetClass() == kLayoutViewBoss;
}

}  // namespace

bool16 ViewWindows::GetWindowOrigin(ITSUnknown* view, SysPoint* origin) {
    if (!view) return kFalse;
    SysPoint found = kLayoutViewScreenOrigin;
    if (!isLayoutView(view)) {
        const InterfacePtr<IControlView> widget(view, IControlView::kDefaultIID);
        HWND window = widget ? windowOfView(rootWidgetOf(view)) : nullptr;
        POINT corner{0, 0};
        // ClientToScreen turns the client point (0, 0) into screen coordinates; on failure origin
        // keeps its old value.
        if (!window || !ClientToScreen(window, &corner)) return kFalse;
        found = {corner.x, corner.y};
    }
    if (origin) *origin = found;
    return kTrue;
}

}  // namespace trellis
