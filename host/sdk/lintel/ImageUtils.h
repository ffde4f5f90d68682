#pragma once

#include "ClassTable.h"
#include "ImplementationTable.h"

namespace lintel {

// The image utility on the utilities boss.
void registerImageUtils(ImplementationTable& implementations, ClassTable& classes);

}  // namespace lintel
