/*
 * Maps a key press to an action id; Escape without modifiers cancels before any shortcut binding
 * is looked up.
 */
#include "greetpane/DialogKeys.h"

namespace greetpane {

int actionForKey(int key, int modifiers, ShortcutHost& host) {
    if (key == kEscapeKey && modifiers == 0) return kCancelAction;
    const auto bound = host.boundAction(key, modifiers);
    if (!bound || !host.knowsAction(*bound)) return kInvalidAction;
    return *bound;
}

}  // namespace greetpane
