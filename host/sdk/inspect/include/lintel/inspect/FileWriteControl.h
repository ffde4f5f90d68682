#pragma once

// Host-only: file writes that stop short, for tests of what a full disk or a
// lost share leaves behind.
#include "lintel/LintelAPI.h"

#include <cstdint>

extern "C" {
// From now on the host's file streams write only `bytes` more bytes in all;
// each write past them carries what is left of them (possibly nothing) and
// answers that shorter count. A negative count lifts the limit.
LINTEL_API void LintelFailFileWritesAfter(std::int32_t bytes);
}
