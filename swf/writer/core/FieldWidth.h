#pragma once

#include "swf/SwfException.h"

#include <cstdint>

namespace swf {

// The width of a bit-field group, checked against the field that states it: a width of 5 bits
// states at most 31, one of 4 bits at most 15. A wider group ends the write rather than go out
// masked.
inline uint32_t CheckedWidth(uint32_t bits, uint32_t widthFieldBits, const char* message,
                             const void* source) {
    if (bits >= (1u << widthFieldBits)) throw SwfException(SwfErrorCode::LimitExceeded, message, source);
    return bits;
}

}  // namespace swf
