#pragma once

#include "ClassTable.h"
#include "ImplementationTable.h"

namespace lintel {

// The script-error utility on the utilities boss.
void registerScriptErrorUtils(ImplementationTable& implementations, ClassTable& classes);

}  // namespace lintel
