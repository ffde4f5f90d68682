/*
 * Decides whether the tab-order dialog can be offered and opens it. The check goes from the
 * context's view to its page and spread, then to the spread's tab-order data.
 */
#include "SetTabOrder.h"

#include "CreateDialogFromResource.h"
#include "OrderListIDs.h"
#include "lintel/ILayoutControlData.h"
#include "lintel/InterfacePtr.h"

namespace knobwell {
namespace {
constexpr PluginID kKnobwell{0x14601};
}  // namespace

bool CanSetTabOrder(IActiveContext* context) {
    IDataBase* document = context ? context->GetContextDocument() : nullptr;
    const InterfacePtr<ILayoutControlData> view(context ? context->GetContextView() : nullptr,
                                                UseDefaultIID());
    if (!document || !view) return false;
    const UID page = view->GetPage();
    const UIDRef spread = view->GetSpreadRef();
    if (page == kInvalidUID || spread.uid == kInvalidUID) return false;
    // The order data belongs to the spread, so the spread is instantiated and then asked about the
    // one page. A single field leaves nothing to order.
    const InterfacePtr<ITabOrderData> order(
        static_cast<ITabOrderData*>(document->Instantiate(spread.uid, ITabOrderData::kDefaultIID)));
    return order && order->CountFields(page) > 1;
}

void OpenTabOrderDialog() { OpenDialogFromResource(kKnobwell, kTabOrderDialogView); }

}  // namespace knobwell
