#pragma once

#include "ClassTable.h"
#include "ImplementationTable.h"

namespace lintel {

// The signal manager, the signal data and the host's own signal class.
void registerSignalClasses(ImplementationTable& implementations, ClassTable& classes);

}  // namespace lintel
