#pragma once

#include "ClassTable.h"
#include "ImplementationTable.h"

namespace lintel {

// The object-library service (0x9801) and its open-library command.
void registerLibraryService(ImplementationTable& implementations, ClassTable& classes);

}  // namespace lintel
