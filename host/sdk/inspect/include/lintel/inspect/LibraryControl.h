#pragma once

// Host-only view of the object-library service: the library files opened in
// the library panel, in order (no panel is shown). Texts are UTF-8 paths and
// stay valid until the next start.
#include "lintel/LintelAPI.h"

#include <cstdint>

extern "C" {
LINTEL_API std::int32_t LintelLibraryOpenCount();
LINTEL_API const char* LintelLibraryOpenAt(std::int32_t index);
}
