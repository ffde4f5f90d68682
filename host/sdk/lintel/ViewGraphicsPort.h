#pragma once

#include "ImplementationTable.h"

namespace lintel {

// The capture view's graphics port (0x1615 for 0x1605).
void registerViewGraphicsPort(ImplementationTable& implementations);

}  // namespace lintel
