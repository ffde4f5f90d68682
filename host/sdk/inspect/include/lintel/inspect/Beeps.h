#pragma once

// Host-only: the system beeps sounded since the process started, so a test
// sees that a refused click was refused out loud.
#include "lintel/LintelAPI.h"

#include <cstdint>

extern "C" {
LINTEL_API std::int32_t LintelBeepCount();
}
