#pragma once

// Host-only: holds the session's drag-and-drop manager busy (interface 0x136)
// as if a drop were being delivered, or lets it go; the session's subject
// hears the change as it would from a drop. A host starts idle.
#include "trellis/TrellisAPI.h"

#include <cstdint>

extern "C" {
TRELLIS_API void TrellisSetDragDropBusy(std::int16_t busy);
}
