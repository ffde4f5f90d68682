#pragma once

#include <cstddef>
#include <cstdint>

namespace orsk {

// A byte sink the bytecode unit writes itself to.
class Stream {
public:
    virtual ~Stream() = default;
    virtual void Write(const void* bytes, std::size_t count) = 0;

    // The abcFile's variable-length unsigned integer: seven bits a byte, low
    // bits first, the high bit set on every byte but the last.
    void WriteU30(std::uint32_t value);
    void WriteU8(std::uint8_t value);
    void WriteU16(std::uint16_t value);
};

}  // namespace orsk
