/*
 * Asks the widget's IWidgetParent for the parent that offers IPanelControlData; a widget without
 * IWidgetParent gives a null pointer.
 */
#include "ParentPanel.h"

#include "trellis/IWidgetParent.h"

namespace knobwell {

InterfacePtr<IPanelControlData> QueryParentPanel(ITSUnknown* widget) {
    const InterfacePtr<IWidgetParent> place(widget, IWidgetParent::kDefaultIID);
    return InterfacePtr<IPanelControlData>(
        place ? static_cast<IPanelControlData*>(place->QueryParentFor(IPanelControlData::kDefaultIID))
              : nullptr);
}

}  // namespace knobwell
