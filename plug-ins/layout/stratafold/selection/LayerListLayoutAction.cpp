// Each layout view's observer of its document's layers watches while the view
// is open.
#include "ILayerSuite.h"
#include "lintel/CTSUnknown.h"
#include "lintel/ILayoutAction.h"
#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"

// Passes a layout view's attach and detach on to the observer found on that widget under
// kLayoutLayerListObserverIID. It keeps no state, so both calls look the observer up afresh, and
// opening or closing a view does nothing here.
class LayerListLayoutAction final : public CTSUnknown<ILayoutAction> {
public:
    using CTSUnknown::CTSUnknown;
    void ViewOpening(ITSUnknown*) override {}
    void ViewClosed(ITSUnknown*) override {}
    void Attach(ITSUnknown* layoutWidget, ITSUnknown*) override {
        // A widget that does not carry this observer is passed over without an error.
        if (const InterfacePtr<IObserver> observer(layoutWidget, kLayoutLayerListObserverIID); observer)
            observer->AutoAttach();
    }
    void Detach(ITSUnknown* layoutWidget, ITSUnknown*) override {
        if (const InterfacePtr<IObserver> observer(layoutWidget, kLayoutLayerListObserverIID); observer)
            observer->AutoDetach();
    }
};

REGISTER_IMPLEMENTATION(LayerListLayoutAction, 0x483F, false);
