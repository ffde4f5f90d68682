#pragma once

#include <cstdint>

namespace swf {

// Width of a signed bit field that holds every value of magnitude up to `magnitude`: the smallest
// n of at least 2 with magnitude < 2^(n-1).
constexpr uint32_t SignedBitCount(uint32_t magnitude) {
    uint32_t bits = 2;
    while (bits <= 32 && (uint64_t{magnitude} >> (bits - 1)) != 0) ++bits;
    return bits;
}

// Magnitude of a signed value, exact also for the most negative one.
constexpr uint32_t Magnitude(int32_t value) {
    return value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
}

}  // namespace swf
