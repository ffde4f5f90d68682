#pragma once

#include "ClassTable.h"
#include "ImplementationTable.h"

namespace lintel {

// The host's stream bosses: file streams (0x141 and 0x13D) and memory streams.
void registerStreamClasses(ImplementationTable& implementations, ClassTable& classes);

}  // namespace lintel
