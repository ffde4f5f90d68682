#pragma once

// Host-only: the answers of the start-up checks (0x1612F, 0x15F03), as tests
// set them. A host starts with 0x1612F holding nothing back and 0x15F03
// holding every dialog back, so nothing opens by itself unless a test says so.
#include "trellis/TrellisAPI.h"

#include <cstdint>

extern "C" {
TRELLIS_API void TrellisSetStartupDialogsHeldBack(std::int16_t held);
TRELLIS_API void TrellisSetSessionDialogsHeldBack(std::int16_t held);
}
