#pragma once

// Host-only: the application's recent-file list as a test sets it. A null
// path is an entry that names no file; `types` gives each entry's open type.
#include "trellis/TrellisAPI.h"

#include <cstdint>

extern "C" {
TRELLIS_API void TrellisSetRecentFiles(const wchar_t* const* paths, const std::int32_t* types,
                                       std::int32_t count);
}
