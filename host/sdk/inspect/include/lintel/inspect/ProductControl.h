#pragma once

// Host-only: the product the host runs as, for tests of what a product
// without an editor (0x103) leaves out.
#include "lintel/LintelAPI.h"

#include <cstdint>

extern "C" {
LINTEL_API void LintelSetProduct(std::int32_t product);
}
