// The welcome dialog's key mapping: Escape closes it as Cancel would; other
// keys go to the shortcuts of the host's "DefaultContext".
#include "greetpane/DialogKeys.h"
#include "greetpane/WelcomeInterfaces.h"
#include "shell/RegisterImplementation.h"

using namespace greetpane;

namespace {

// The stand-in host keeps no shortcut contexts yet, so no other key is bound.
class HostShortcuts final : public ShortcutHost {
public:
    std::optional<int> boundAction(int, int) override { return std::nullopt; }
    bool knowsAction(int) override { return false; }
};

}  // namespace

class WelcomeDialogKeyHandler final : public CTSUnknown<IWelcomeDialogKeyHandler> {
public:
    using CTSUnknown::CTSUnknown;

    std::uint32_t KeyToAction(std::int32_t virtualKey, std::int32_t modifiers) override {
        HostShortcuts shortcuts;
        return static_cast<std::uint32_t>(actionForKey(virtualKey, modifiers, shortcuts));
    }
};

REGISTER_IMPLEMENTATION(WelcomeDialogKeyHandler, 0x1A50A, false);
