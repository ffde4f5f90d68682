#pragma once

#include "ClassTable.h"
#include "ImplementationTable.h"

namespace lintel {

// The host's export feature: the export service's provider part (0x16329),
// and the check before an export: the check command 0xA4F with its data
// 0xA26, the item collector 0xA5B and the result holder 0xA60.
void registerExportFeature(ImplementationTable& implementations, ClassTable& classes);

}  // namespace lintel
