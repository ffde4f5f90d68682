/*
 * Encodes integers as bytes, low-order part first, for the Write of the concrete stream.
 */
#include "vividoc_abc/Stream.h"

namespace orsk {

void Stream::WriteU30(std::uint32_t value) {
    std::uint8_t bytes[5];
    std::size_t count = 0;
    // Seven bits a byte, the top bit marking more to come: 300 becomes AC 02.
    while (value >= 0x80) {
        bytes[count++] = static_cast<std::uint8_t>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    bytes[count++] = static_cast<std::uint8_t>(value);
    Write(bytes, count);
}

void Stream::WriteU8(std::uint8_t value) { Write(&value, 1); }

void Stream::WriteU16(std::uint16_t value) {
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
    Write(bytes, 2);
}

}  // namespace orsk
