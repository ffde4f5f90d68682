#pragma once

#include "ImplementationTable.h"

namespace lintel {

// Registers a do-nothing implementation for each host ID a plug-in names that
// nothing serves yet (one already registered keeps its place).
void registerHostPlaceholders(ImplementationTable& implementations);

}  // namespace lintel
