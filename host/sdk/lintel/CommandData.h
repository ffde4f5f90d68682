#pragma once

#include "ImplementationTable.h"

namespace lintel {

// The host's command-data implementations.
void registerCommandData(ImplementationTable& implementations);

}  // namespace lintel
