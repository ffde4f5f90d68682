// The host's start-up and shut-down service: the welcome state is made when
// the host starts and goes, closing a showing screen, when it stops.
#include "greetpane/WelcomeInterfaces.h"
#include "lintel/CreateObject.h"
#include "lintel/IServiceRegistry.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"

using namespace greetpane;

namespace {

InterfacePtr<IWelcomeUtils> welcomeUtils() {
    return InterfacePtr<IWelcomeUtils>(static_cast<IWelcomeUtils*>(UtilsBoss::QueryUtils(kWelcomeUtilsIID)));
}

}  // namespace

class WelcomeStartupShutdown final : public CTSUnknown<IStartupShutdownService> {
public:
    using CTSUnknown::CTSUnknown;

    // The automatic opening is scheduled only where the host allows modal
    // start-up UI; the host does not say so yet, so nothing is scheduled.
    void Startup() override {
        if (auto utils = welcomeUtils()) utils->GetWelcomeState();
    }
    void Shutdown() override {
        if (auto utils = welcomeUtils()) utils->DestroyWelcomeState();
    }
};

REGISTER_IMPLEMENTATION(WelcomeStartupShutdown, 0x1A502, false);
