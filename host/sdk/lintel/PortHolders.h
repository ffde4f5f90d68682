#pragma once

#include "ImplementationTable.h"

namespace lintel {

// The capture view's port holder (0x1634 for 0x1628) and drawing options
// (0x7C41 for 0x7C1E).
void registerPortHolders(ImplementationTable& implementations);

}  // namespace lintel
