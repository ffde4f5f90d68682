// The application's document and welcome broadcasts: an opened document
// closes the screen for good, the others hide, reshow or wait for it.
#include "greetpane/DocumentEvents.h"
#include "greetpane/WelcomeIDs.h"
#include "greetpane/WelcomeInterfaces.h"
#include "lintel/CTSUnknown.h"
#include "lintel/CreateObject.h"
#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"

using namespace greetpane;

class WelcomeDocObserver final : public CTSUnknown<IObserver> {
public:
    using CTSUnknown::CTSUnknown;

    // The broadcast's data, when there is any, is an object of the host's.
    void Update(MessageID change, ISubject*, TSIID protocol, void* changedBy) override {
        bool welcomeData = false;
        if (changedBy) {
            const InterfacePtr<ITSUnknown> data(static_cast<ITSUnknown*>(changedBy), TSIID{kWelcomeEventDataIID});
            welcomeData = data.get() != nullptr;
        }
        const auto event = applicationEventFor(protocol.Get(), change.Get(), welcomeData);
        if (!event) return;
        const InterfacePtr<IWelcomeUtils> utils(static_cast<IWelcomeUtils*>(UtilsBoss::QueryUtils(kWelcomeUtilsIID)));
        if (!utils) return;
        if (WelcomeState* state = utils->GetWelcomeState()) state->onApplicationEvent(*event);
    }
};

REGISTER_IMPLEMENTATION(WelcomeDocObserver, 0x1A518, false);
