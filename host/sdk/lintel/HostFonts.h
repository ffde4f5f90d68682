#pragma once

#include "ClassTable.h"
#include "ImplementationTable.h"

namespace lintel {

// The session's font service (0x3E01) and its verdict on live text (0x3E13).
void registerHostFonts(ImplementationTable& implementations);

}  // namespace lintel
