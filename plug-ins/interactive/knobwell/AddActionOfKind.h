#pragma once

// One action of a kind added to the event chosen in the Buttons panel.
#include "lintel/ITSUnknown.h"
#include "lintel/InterfacePtr.h"
#include "lintel/ids.h"

namespace knobwell {

// Adds an action of the kind to the selected button's event that the Buttons
// panel's Event list shows, found from the panel's widget that asked (the
// Actions popup). The panel's action tree and the kind's data panel then show
// the new action, and the panel remembers the kind. Nothing happens while the
// button's actions may not be edited, no event is chosen, or no provider of
// the kind is registered.
void AddActionOfKind(ITSUnknown* fromWidget, ClassID kind);

// The provider of the kind among the session's action-kind providers (the
// first in the registry's order), counted; none when no provider reports it.
InterfacePtr<ITSUnknown> FindActionService(ClassID kind);

}  // namespace knobwell
