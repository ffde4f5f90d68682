#pragma once

// Host-only: shortcuts as a test binds them; the stand-in starts with none.
#include "trellis/TrellisAPI.h"

#include <cstdint>

extern "C" {
// Binds the key in the context to the action, replacing an earlier binding;
// action 0 unbinds it.
TRELLIS_API void TrellisBindShortcut(const char* context, std::uint32_t key, std::uint32_t modifiers,
                                     std::uint32_t action);
TRELLIS_API void TrellisClearShortcuts();
}
