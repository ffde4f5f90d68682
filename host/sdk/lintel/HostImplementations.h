#pragma once

#include "ClassTable.h"
#include "ImplementationTable.h"

namespace lintel {

// Lintel's own implementations and classes: the session (0x101) with its
// implementation registry, the utilities boss (0x1C9), the workspace (0x2201),
// spreads (0x501) and the host's integer data.
void registerHostClasses(ImplementationTable& implementations, ClassTable& classes);

}  // namespace lintel
