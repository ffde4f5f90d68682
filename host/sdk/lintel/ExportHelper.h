#pragma once

#include "ClassTable.h"
#include "ImplementationTable.h"

namespace lintel {

// The export helper class (0xA2F) an export holds while it runs.
void registerExportHelper(ImplementationTable& implementations, ClassTable& classes);

}  // namespace lintel
