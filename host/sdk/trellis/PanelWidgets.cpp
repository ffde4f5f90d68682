/*
 * Finds a widget in a shown panel, by ID or by point, starting from the counted view that
 * panelView hands out.
 */
#include "PanelWidgets.h"

#include "PanelManager.h"
#include "WidgetEvents.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IControlView.h"
#include "trellis/IPanelControlData.h"

namespace trellis {

ITSUnknown* findPanelWidget(std::uint32_t panelID, std::int32_t widgetID) {
    if (widgetID == kInvalidWidgetID) return nullptr;
    InterfacePtr<ITSUnknown> view(panelView(panelID));
    const InterfacePtr<IControlView> control(view.get(), IControlView::kDefaultIID);
    // The panel's own view can be the match. forget hands its reference to the caller instead of
    // releasing it.
    if (control && control->GetWidgetID() == widgetID) return view.forget();
    const InterfacePtr<IPanelControlData> children(view.get(), IPanelControlData::kDefaultIID);
    ITSUnknown* found = children ? children->FindWidget(widgetID) : nullptr;
    // Counted here for the caller, since the panel's view is released on return.
    if (found) found->AddRef();
    return found;
}

// The panel's view sits at its window's origin.
ITSUnknown* panelWidgetAt(std::uint32_t panelID, double x, double y) {
    const InterfacePtr<ITSUnknown> view(panelView(panelID));
    return widgetAt(view.get(), x, y);
}

}  // namespace trellis
