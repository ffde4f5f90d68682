#pragma once

#include <cstdint>

// Little-endian fields of byte records, at any alignment. The formats the
// system reads and writes fix their byte order, whatever the order of the
// machine; these read and write them a byte at a time.
namespace byteorder {

constexpr std::uint16_t loadLE16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}
constexpr std::uint32_t loadLE32(const std::uint8_t* at) {
    return std::uint32_t{loadLE16(at)} | std::uint32_t{loadLE16(at + 2)} << 16;
}
constexpr std::uint64_t loadLE64(const std::uint8_t* at) {
    return std::uint64_t{loadLE32(at)} | std::uint64_t{loadLE32(at + 4)} << 32;
}

constexpr void storeLE16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}
constexpr void storeLE32(std::uint8_t* at, std::uint32_t value) {
    storeLE16(at, static_cast<std::uint16_t>(value));
    storeLE16(at + 2, static_cast<std::uint16_t>(value >> 16));
}
constexpr void storeLE64(std::uint8_t* at, std::uint64_t value) {
    storeLE32(at, static_cast<std::uint32_t>(value));
    storeLE32(at + 4, static_cast<std::uint32_t>(value >> 32));
}

namespace checks {
// One vector, read at each width and written back: the high bit of the last
// byte shows that no byte is taken as signed.
constexpr std::uint8_t kVector[8] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x88};
static_assert(loadLE16(kVector) == 0x0201);
static_assert(loadLE16(kVector + 6) == 0x8807);
static_assert(loadLE32(kVector) == 0x04030201);
static_assert(loadLE32(kVector + 4) == 0x88070605);
static_assert(loadLE64(kVector) == 0x8807060504030201);

constexpr bool storesMirrorLoads() {
    std::uint8_t bytes[8] = {};
    storeLE64(bytes, loadLE64(kVector));
    for (int i = 0; i < 8; ++i) {
        if (bytes[i] != kVector[i]) return false;
    }
    storeLE32(bytes, 0xA1B2C3D4);
    storeLE16(bytes + 4, 0xE5F6);
    return bytes[0] == 0xD4 && bytes[3] == 0xA1 && bytes[4] == 0xF6 && bytes[5] == 0xE5 && bytes[6] == 0x07;
}
static_assert(storesMirrorLoads());
}  // namespace checks

}  // namespace byteorder
