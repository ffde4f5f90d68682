#pragma once

#include "ImplementationTable.h"

namespace lintel {

// The host's keyed data (0x15A0A): strings and integers by key, kept apart.
void registerKeyedData(ImplementationTable& implementations);

}  // namespace lintel
