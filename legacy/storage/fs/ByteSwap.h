#pragma once

#include <cstdint>

namespace brkfs {

// Values of a file written in the other byte order.
inline uint16_t swap16(uint16_t value) { return static_cast<uint16_t>((value << 8) | (value >> 8)); }

inline uint32_t swap32(uint32_t value) {
    return (value >> 24) | ((value >> 8) & 0xFF00) | ((value << 8) & 0xFF0000) | (value << 24);
}

}  // namespace brkfs
