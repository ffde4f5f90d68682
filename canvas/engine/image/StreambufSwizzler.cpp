/*
 * Reads bytes, words and pixels from a stream buffer, with read_bytes as the one place that
 * touches the source and detects a short read.
 */
#include "StreambufSwizzler.h"

#include "byteorder/LittleEndian.h"
#include "canvas_values/EngineErrors.h"

#include <stdexcept>

namespace tolvo {
inline namespace version_1 {

void streambuf_swizzler_t::read_bytes(std::uint8_t* out, std::size_t count) {
    const auto wanted = static_cast<std::streamsize>(count);
    if (source_m.sgetn(reinterpret_cast<char*>(out), wanted) != wanted)
        throw std::runtime_error(error_text::swizzler_read_error);
}

std::uint8_t streambuf_swizzler_t::read_byte() {
    std::uint8_t byte = 0;
    read_bytes(&byte, 1);
    return byte;
}

std::uint16_t streambuf_swizzler_t::read_word() {
    std::uint8_t bytes[2];
    read_bytes(bytes, 2);
    return byteorder::loadLE16(bytes);
}

void streambuf_swizzler_t::read_pixel(std::uint8_t* rgba, std::size_t bytes) {
    // A pixel of 3 bytes leaves the preset 255 as alpha: stored 1, 2, 3 becomes 3, 2, 1, 255. More
    // than 4 bytes would overrun the array.
    std::uint8_t stored[4] = {0, 0, 0, 255};
    read_bytes(stored, bytes);
    swizzle_pixel(stored, rgba);
}

}  // namespace version_1
}  // namespace tolvo
