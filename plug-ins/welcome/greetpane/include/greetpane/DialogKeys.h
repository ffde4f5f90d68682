#pragma once

// The welcome dialog's keys as actions.
#include "greetpane/HostAction.h"

#include <optional>

namespace greetpane {

// Escape without modifiers cancels; every other key is what the host's
// "DefaultContext" binds it to, when the action manager knows that action.
class ShortcutHost {
public:
    virtual ~ShortcutHost() = default;
    virtual std::optional<int> boundAction(int key, int modifiers) = 0;
    virtual bool knowsAction(int actionId) = 0;
};

inline constexpr int kEscapeKey = 0x1b;
int actionForKey(int key, int modifiers, ShortcutHost& host);

}  // namespace greetpane
