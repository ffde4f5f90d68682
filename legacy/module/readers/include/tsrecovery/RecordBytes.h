#pragma once

#include "tsmodule/ModuleContainers.h"

#include <cstdint>

// Bytes of records the readers keep or build: module memory, whichever
// provider the program was linked with.
using RecordBytes = tsmodule::ModuleVector<uint8_t>;
