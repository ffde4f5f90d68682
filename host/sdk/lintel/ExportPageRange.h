#pragma once

#include "ImplementationTable.h"

namespace lintel {

// The host's page-range data of exports (implementation 0x252B, persistent).
void registerExportPageRange(ImplementationTable& implementations);

}  // namespace lintel
