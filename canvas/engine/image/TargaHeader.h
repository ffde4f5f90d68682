/*
 * Reads the fixed Targa header field by field and works out where the pixels start.
 */
#pragma once

#include "StreambufSwizzler.h"

#include <cstdint>

namespace tolvo {
inline namespace version_1 {

// The first 18 bytes of a Targa file; words are little-endian.
struct targa_header_t {
    // The sum of the field sizes in the file, not sizeof the struct, which may include padding.
    static constexpr std::uint64_t size = 18;
    static constexpr std::uint8_t uncompressed_true_colour = 2;
    static constexpr std::uint8_t run_length_true_colour = 10;
    static constexpr std::uint8_t right_to_left_bit = 0x10;
    static constexpr std::uint8_t top_origin_bit = 0x20;
    static constexpr std::uint8_t colour_map_present = 1;

    std::uint8_t identifier_length = 0;
    std::uint8_t colour_map_type = 0;
    std::uint8_t image_type = 0;
    std::uint16_t first_colour_map_entry = 0;
    std::uint16_t colour_map_length = 0;
    std::uint8_t colour_map_entry_size = 0;
    std::uint16_t x_origin = 0;
    std::uint16_t y_origin = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint8_t pixel_depth = 0;
    std::uint8_t image_descriptor = 0;

    // The calls follow the order of the fields in the file; changing it would assign bytes to the
    // wrong fields, since the reader takes its position from this order alone.
    template <typename F>
    constexpr void Fields(F& f) {
        f(identifier_length);
        f(colour_map_type);
        f(image_type);
        f(first_colour_map_entry);
        f(colour_map_length);
        f(colour_map_entry_size);
        f(x_origin);
        f(y_origin);
        f(width);
        f(height);
        f(pixel_depth);
        f(image_descriptor);
    }

    // Where the pixels begin: after the identifier and any colour map, which
    // true-colour pixels do not use.
    std::uint64_t pixel_offset() const noexcept {
        // Entry sizes are rounded up to whole bytes: 15 bits take (15 + 7) / 8 = 2. With 256
        // entries of 24 bits and an identifier of 2 bytes, the pixels start at 18 + 2 + 256 * 3 =
        // 788.
        const std::uint64_t colour_map_bytes =
            colour_map_type != colour_map_present
                ? 0
                : std::uint64_t{colour_map_length} * ((colour_map_entry_size + 7u) / 8u);
        return size + identifier_length + colour_map_bytes;
    }
};

inline targa_header_t read_targa_header(streambuf_swizzler_t& in) {
    targa_header_t header;
    auto read = [&in](auto& field) {
        // The field's type chooses the read, so a one-byte field takes one byte and the others a
        // little-endian word.
        if constexpr (sizeof(field) == 1)
            field = in.read_byte();
        else
            field = in.read_word();
    };
    header.Fields(read);
    return header;
}

}  // namespace version_1
}  // namespace tolvo
