#pragma once

#include "swf/SwfException.h"

#include <cstdint>

namespace swf {

// A value for an unsigned field of `bits` bits (at most 32). One the field cannot hold, NaN
// included, ends the write with LimitExceeded rather than go out masked.
inline uint32_t CheckedUnsigned(double value, uint32_t bits, const char* message, const void* source) {
    const auto largest = static_cast<double>((uint64_t{1} << bits) - 1);
    if (!(value >= 0 && value <= largest)) throw SwfException(SwfErrorCode::LimitExceeded, message, source);
    return static_cast<uint32_t>(value);
}

// The same for a signed field of `bits` bits (two's complement, at most 32).
inline int32_t CheckedSigned(double value, uint32_t bits, const char* message, const void* source) {
    const auto largest = static_cast<double>((uint64_t{1} << (bits - 1)) - 1);
    if (!(value >= -largest - 1 && value <= largest)) {
        throw SwfException(SwfErrorCode::LimitExceeded, message, source);
    }
    return static_cast<int32_t>(value);
}

}  // namespace swf
