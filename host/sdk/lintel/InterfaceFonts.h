#pragma once

#include "ImplementationTable.h"
#include "lintel/IInterfaceFonts.h"

namespace lintel {

// The session's interface-font service (0x154) and the widgets' font setting
// (host implementation 0x71F).
void registerInterfaceFonts(ImplementationTable& implementations);

// The interface font of the identifier; null for one the host does not know.
const InterfaceFontSpec* interfaceFont(std::int32_t font);

}  // namespace lintel
