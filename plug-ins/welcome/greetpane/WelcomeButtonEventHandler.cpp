// A welcome button that takes the keyboard focus: pressed and clicked as the
// host's drawn buttons are, and shown rolled over while it has the focus, as
// if the pointer stood at its centre.
#include "greetpane/LookData.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CButtonEventHandler.h"
#include "trellis/IControlView.h"

using namespace greetpane;

class WelcomeButtonEventHandler final : public CGenericButtonEventHandler {
public:
    using CGenericButtonEventHandler::CGenericButtonEventHandler;

    bool16 WantsFocus() const override { return kTrue; }

    void FocusChanged(bool16 gained) override {
        const InterfacePtr<IWelcomeButtonTracker> tracker(Boss(), UseDefaultIID());
        if (!tracker) return;
        if (!gained) {
            tracker->EndRollover();
            return;
        }
        const InterfacePtr<IControlView> view(Boss(), UseDefaultIID());
        const TSRect frame = view ? view->GetFrame() : TSRect{};
        tracker->BeginRollover(TSPoint{(frame.right - frame.left) / 2, (frame.bottom - frame.top) / 2});
    }
};

REGISTER_IMPLEMENTATION(WelcomeButtonEventHandler, 0x1A50C, false);
