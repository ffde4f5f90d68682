#pragma once

#include <cstddef>
#include <cstdint>
#include <streambuf>

namespace tolvo {
inline namespace version_1 {

// Blue, green, red and alpha as stored, to red, green, blue and alpha.
inline void swizzle_pixel(const std::uint8_t* stored, std::uint8_t* rgba) noexcept {
    rgba[0] = stored[2];
    rgba[1] = stored[1];
    rgba[2] = stored[0];
    rgba[3] = stored[3];
}

// The Targa reader's byte source: single bytes, little-endian words, and
// pixels whose bytes arrive in reverse order (blue, green, red, alpha on disk
// become red, green, blue, alpha). A short read fails with
// "streambuf_swizzler_t read error".
class streambuf_swizzler_t {
public:
    explicit streambuf_swizzler_t(std::streambuf& source) : source_m(source) {}

    std::uint8_t read_byte();
    std::uint16_t read_word();
    // One pixel of 3 or 4 bytes into rgba; a pixel without alpha is opaque.
    void read_pixel(std::uint8_t* rgba, std::size_t bytes);
    void read_bytes(std::uint8_t* out, std::size_t count);

private:
    std::streambuf& source_m;
};

}  // namespace version_1
}  // namespace tolvo
