#pragma once

#include "ClassTable.h"
#include "ImplementationTable.h"

namespace lintel {

// The window port class (0x1607) that QueryViewPort makes for a view's window.
void registerWindowPorts(ImplementationTable& implementations, ClassTable& classes);

}  // namespace lintel
