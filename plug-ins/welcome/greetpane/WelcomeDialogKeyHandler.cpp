// The welcome dialog's key mapping: Escape closes it as Cancel would; other
// keys go to the shortcuts of the host's "DefaultContext".
#include "greetpane/DialogKeys.h"
#include "greetpane/WelcomeInterfaces.h"
#include "lintel/Menus.h"
#include "shell/RegisterImplementation.h"
#include "trellis/Shortcuts.h"

using namespace greetpane;

namespace {

// Answers actionForKey's questions from the host's shortcuts and action registrations; it keeps no
// state, so a new one serves each key.
class HostShortcuts final : public ShortcutHost {
public:
    std::optional<int> boundAction(int key, int modifiers) override {
        const std::uint32_t action =
            ShortcutAction("DefaultContext", static_cast<std::uint32_t>(key), static_cast<std::uint32_t>(modifiers));
        // Action 0 means that no shortcut is bound, and becomes an empty optional so that it is
        // not taken for an action ID.
        if (action == 0) return std::nullopt;
        return static_cast<int>(action);
    }
    bool knowsAction(int actionId) override {
        // The lookup needs somewhere to write its record; only whether one was found is used.
        ActionRegistration registration;
        return FindActionRegistration(static_cast<std::uint32_t>(actionId), &registration) != kFalse;
    }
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
