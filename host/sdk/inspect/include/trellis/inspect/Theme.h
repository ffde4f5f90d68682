#pragma once

// Host-only: the system settings the theme and the interface colours follow,
// as tests change them. A host starts with hot tracking on.
#include "trellis/TrellisAPI.h"

#include <cstdint>

extern "C" {
TRELLIS_API void TrellisSetHotTracking(std::int16_t on);
// As the system's colour scheme changing: the interface-colour state moves on.
TRELLIS_API void TrellisChangeInterfaceColors();
}
