#pragma once

#include "ClassTable.h"
#include "ImplementationTable.h"

namespace lintel {

// The package utility on the utilities boss and its entry streams.
void registerPackageClasses(ImplementationTable& implementations, ClassTable& classes);

}  // namespace lintel
