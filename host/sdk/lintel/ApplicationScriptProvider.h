#pragma once

#include "ClassTable.h"
#include "ImplementationTable.h"

namespace lintel {

// The provider of the application's own script properties (its name and
// version), a host class beside the plug-ins' providers.
void registerApplicationScriptProvider(ImplementationTable& implementations, ClassTable& classes);

}  // namespace lintel
