#pragma once

// The host's keyboard shortcuts: per named context ("DefaultContext" holds
// the application's own), a key with its modifiers bound to an action.
#include "trellis/TrellisAPI.h"

#include <cstdint>

// The action the key (a virtual key) with those modifiers is bound to in the
// context; 0 when none is.
TRELLIS_API std::uint32_t ShortcutAction(const char* context, std::uint32_t key, std::uint32_t modifiers);
