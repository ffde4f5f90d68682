#pragma once

#include "ClassTable.h"
#include "ImplementationTable.h"

namespace lintel {

// The host's user-interface classes and implementations that plug-ins' class
// tables name as parents and parts before the host's widgets serve them: each
// holds a place so the plug-in loads and its classes can be made. One already
// registered or defined keeps its place.
void registerHostUiPlaceholders(ImplementationTable& implementations, ClassTable& classes);

}  // namespace lintel
