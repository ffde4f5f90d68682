#pragma once

#include "ClassTable.h"
#include "ImplementationTable.h"

namespace lintel {

// The script-error utility on the utilities boss, and the host class every
// script provider's class derives from.
void registerScriptErrorUtils(ImplementationTable& implementations, ClassTable& classes);

}  // namespace lintel
