#include "PanelWidgets.h"

#include "PanelManager.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IControlView.h"

namespace trellis {
namespace {

// Half-open, as window pixels are: the right and bottom edges belong to the
// neighbour.
bool inside(const TSRect& frame, double x, double y) {
    return x >= frame.left && x < frame.right && y >= frame.top && y < frame.bottom;
}

}  // namespace

// A view resource describes its tree's root alone, so the root is the only
// widget a panel has to search.
ITSUnknown* findPanelWidget(std::uint32_t panelID, std::int32_t widgetID) {
    if (widgetID == kInvalidWidgetID) return nullptr;
    InterfacePtr<ITSUnknown> view(panelView(panelID));
    const InterfacePtr<IControlView> control(view.get(), IControlView::kDefaultIID);
    if (!control || control->GetWidgetID() != widgetID) return nullptr;
    return view.forget();
}

// A hidden or disabled widget takes no clicks, and neither do the widgets
// inside it.
ITSUnknown* panelWidgetAt(std::uint32_t panelID, double x, double y) {
    InterfacePtr<ITSUnknown> view(panelView(panelID));
    const InterfacePtr<IControlView> control(view.get(), IControlView::kDefaultIID);
    if (!control || !control->IsVisible() || !control->IsEnabled() || !inside(control->GetFrame(), x, y))
        return nullptr;
    return view.forget();
}

}  // namespace trellis
