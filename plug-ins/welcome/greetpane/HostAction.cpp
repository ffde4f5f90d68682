/*
 * Performs an action through the menu if the menu claims it and does not hold it, otherwise
 * directly when its updated state has the enabled bit.
 */
#include "greetpane/HostAction.h"

namespace greetpane {

void performHostAction(int actionId, ActionHost& host) {
    if (actionId == kCancelAction || actionId == kInvalidAction) return;
    if (!host.knowsAction(actionId)) return;
    if (host.menuClaims(actionId)) {
        if (!host.menuHolds(actionId)) host.menuPerform(actionId);
        return;
    }
    constexpr int kEnabled = 1;
    if (host.updatedState(actionId) & kEnabled) host.perform(actionId);
}

}  // namespace greetpane
