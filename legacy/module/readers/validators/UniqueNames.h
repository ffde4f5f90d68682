#pragma once

#include "tsmodule/ModuleContainers.h"
#include "tsreader/ReaderTypes.h"

#include <cstdint>

// The name fields a name validator has accepted in one pass, whole fields
// compared byte by byte.
using NameSet = tsmodule::ModuleSet<tsmodule::ModuleString>;

// Keeps a name that is non-empty, terminated within its `length` bytes and
// not yet in `names`; otherwise renames it to its text cut short enough to
// take the record's index in decimal behind it. True when it renamed.
bool make_unique_name(NameSet& names, uint8_t* record, uint32_t offset, uint32_t length, RIX rix);
