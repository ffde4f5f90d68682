#pragma once

#include "canvas_image/ImageValue.h"
#include "canvas_image/TargaT.h"

#include <boost/gil/image_view_factory.hpp>

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>

namespace tolvo_test {

// The bytes of a Targa file made by hand: the 18-byte header, the identifier,
// then `data` as it stands (a colour map, pixels or packets).
struct targa_file {
    targa_file(std::uint8_t type, std::uint16_t w, std::uint16_t h, std::uint8_t depth,
               std::uint8_t descriptor_bits = 0)
        : image_type(type), width(w), height(h), pixel_depth(depth), descriptor(descriptor_bits) {}
    targa_file& with_identifier(std::string text) {
        identifier = std::move(text);
        return *this;
    }
    // A colour map of `length` entries of `entry_bits` each, which true-colour
    // pixels do not use.
    targa_file& with_colour_map(std::uint16_t length, std::uint8_t entry_bits) {
        colour_map_type = 1;
        colour_map_length = length;
        colour_map_entry_size = entry_bits;
        return *this;
    }

    std::uint8_t image_type = 2;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint8_t pixel_depth = 24;
    std::uint8_t descriptor = 0;
    std::string identifier;
    std::uint8_t colour_map_type = 0;
    std::uint16_t colour_map_length = 0;
    std::uint8_t colour_map_entry_size = 0;

    std::string bytes(const std::string& data) const {
        std::string b;
        auto byte = [&b](unsigned v) { b += static_cast<char>(v & 0xFF); };
        auto word = [&](unsigned v) {
            byte(v);
            byte(v >> 8);
        };
        byte(static_cast<unsigned>(identifier.size()));
        byte(colour_map_type);
        byte(image_type);
        word(0);
        word(colour_map_length);
        byte(colour_map_entry_size);
        word(0);
        word(0);
        word(width);
        word(height);
        byte(pixel_depth);
        byte(descriptor);
        return b + identifier + data;
    }
};

// Reads Targa bytes from memory the way a file is read.
inline tolvo::image_t read_targa(const std::string& bytes) {
    std::stringbuf source(bytes, std::ios_base::in);
    tolvo::image_t image;
    tolvo::targa_t().read(image, source, tolvo::dictionary_t());
    return image;
}

// The image's bytes, R G B A per pixel, row by row: from its first row, or
// from its last row (the top of the picture, where other readers start).
inline std::string rgba_rows(const tolvo::image_t& image, bool last_row_first = false) {
    const auto view = boost::gil::const_view(image);
    std::string bytes;
    for (std::ptrdiff_t i = 0; i != view.height(); ++i) {
        const std::ptrdiff_t y = last_row_first ? view.height() - 1 - i : i;
        for (auto pixel = view.row_begin(y); pixel != view.row_end(y); ++pixel)
            for (int channel = 0; channel != 4; ++channel) bytes += static_cast<char>((*pixel)[channel]);
    }
    return bytes;
}

}  // namespace tolvo_test
