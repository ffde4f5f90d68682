#pragma once

// A responder class's on/off switch: the host's yes/no data (0x1003) as a
// responder class carries it. Responders are made anew for each call, so the
// switch keeps its setting with the class, not the object: every object of
// the class, and of the classes that inherit the switch from it, reads what
// was last set on any of them. It starts as yes, so a responder runs until it
// is switched off; a new host start sets every switch back to yes.
#include "ImplementationTable.h"

namespace lintel {

inline constexpr ImplementationID kResponderSwitchImpl{0xFF0446};

void registerResponderSwitch(ImplementationTable& implementations);

}  // namespace lintel
