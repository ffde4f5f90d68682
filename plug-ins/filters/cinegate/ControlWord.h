#pragma once

// The x87 control word the host's arithmetic relies on, as msvcrt's _controlfp
// reads and sets it.
#include <cstdint>

namespace cinegate {

// Every exception masked (including denormals), 53-bit precision, round to nearest.
inline constexpr unsigned kHostControlWord = 0x9001F;
inline constexpr unsigned kHostControlMask = 0xFFFFF;

// Puts the host's control word back if a call left another one; true when it had to.
bool restoreHostControlWord();

}  // namespace cinegate
