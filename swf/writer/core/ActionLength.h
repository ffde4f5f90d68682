#pragma once

#include "swf/SwfException.h"

#include <cstdint>

namespace swf {

// The u16 length field of an action with a body; a larger body ends the write.
inline uint16_t ActionLength(uint64_t bodyBytes, const char* message, const void* source) {
    if (bodyBytes > UINT16_MAX) throw SwfException(SwfErrorCode::LimitExceeded, message, source);
    return static_cast<uint16_t>(bodyBytes);
}

}  // namespace swf
