#pragma once

#include "tsmodule/ConversionUtilities.h"

#include <cstdint>

// The framework's page-kind code of a page size in points, either way round;
// 36 for a size that is not exactly one of the standard ones.
uint32_t PageKindOf(MVReal width, MVReal height);
