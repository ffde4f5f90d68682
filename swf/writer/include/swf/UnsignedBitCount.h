#pragma once

#include <cstdint>

namespace swf {

// Width of an unsigned bit field that holds every value up to `count`: the smallest n of at least
// 1 with count < 2^n (0 and 1 take 1 bit, 2 and 3 take 2, 4 to 7 take 3).
constexpr uint32_t UnsignedBitCount(uint32_t count) {
    uint32_t bits = 1;
    while (bits < 32 && (count >> bits) != 0) ++bits;
    return bits;
}

}  // namespace swf
