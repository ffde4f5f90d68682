#pragma once

#include "ClassTable.h"
#include "ImplementationTable.h"

namespace lintel {

// The capture view's port holder (0x1634 for 0x1628) and drawing options
// (0x7C41 for 0x7C1E), and the drawing-state utility (0x7C17) on the utilities boss.
void registerPortHolders(ImplementationTable& implementations, ClassTable& classes);

}  // namespace lintel
