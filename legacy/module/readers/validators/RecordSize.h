#pragma once

#include "tsreader/ReaderTypes.h"

#include <cstdint>

class TSValidationContext;

// Whether the records of table `tid` are at least `bytes` long. A damaged
// document may give a table of a class records of another size; a validator
// leaves such records alone rather than write past them.
bool record_holds(TSValidationContext& context, TID tid, uint32_t bytes);
