#include "ListScrolling.h"

#include "lintel/InterfacePtr.h"
#include "trellis/IListControllers.h"

#include <windows.h>

namespace trellis {

double scrolledBy(ITSUnknown* widget) {
    const InterfacePtr<IListBoxController> list(widget, IListBoxController::kDefaultIID);
    return list ? list->GetScrollRow() * list->GetRowHeight() : 0;
}

bool16 scrollByWheel(ITSUnknown* listBox, const WidgetEvent& event) {
    const InterfacePtr<IListBoxController> list(listBox, IListBoxController::kDefaultIID);
    if (!list) return kFalse;
    list->SetScrollRow(list->GetScrollRow() - event.wheel / WHEEL_DELTA * kRowsPerWheelNotch);
    return kTrue;
}

}  // namespace trellis
