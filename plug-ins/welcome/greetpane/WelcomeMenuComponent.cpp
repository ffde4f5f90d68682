// The Help menu's "Welcome Screen...": opens the screen whatever the
// preference, and lets it open by itself again.
#include "greetpane/WelcomeInterfaces.h"
#include "lintel/CreateObject.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "trellis/IActionComponent.h"

using namespace greetpane;

namespace {

constexpr std::uint32_t kWelcomeScreenAction = 0x1A501;

}  // namespace

class WelcomeMenuComponent final : public CActionComponent {
public:
    using CActionComponent::CActionComponent;

    // Always offered, as its enabling word (0x80) asks of the host.
    void UpdateActionStates(IActiveContext*, IActionStateList* list, const TSPoint&, IControlView*) override {
        for (std::int32_t n = 0; list && n < list->Length(); ++n)
            if (list->GetNthAction(n) == kWelcomeScreenAction) list->SetNthActionState(n, kActionEnabled);
    }

    void PerformAction(IActiveContext*, std::uint32_t action, const TSPoint&, IControlView*) override {
        if (action != kWelcomeScreenAction) return;
        InterfacePtr<IWelcomeUtils> utils(static_cast<IWelcomeUtils*>(UtilsBoss::QueryUtils(kWelcomeUtilsIID)));
        if (utils) utils->ShowWelcome(1);
    }
};

REGISTER_IMPLEMENTATION(WelcomeMenuComponent, 0x1A501, false);
