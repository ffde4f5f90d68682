#pragma once

// Host-only: the addresses the web-link service was asked to open, oldest
// first. The stand-in hands none to a browser: tests read them here.
#include "trellis/TrellisAPI.h"

#include <cstdint>

extern "C" {
TRELLIS_API std::int32_t TrellisWebLinkCount();
// Copies the address at the index, cut to fit and ended by a null; its full
// length, or -1 for an index the record does not hold.
TRELLIS_API std::int32_t TrellisWebLinkAt(std::int32_t index, wchar_t* buffer, std::int32_t capacity);
TRELLIS_API void TrellisClearWebLinks();
}
