#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace swf {

class DefineBitsLosslessTag;

// Rows of 3-byte RGB pixels, top first, without padding.
struct RgbRows {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels;
};

// The largest inflated bitmap taken in: what a 4096 x 4096 bitmap of 32-bit pixels holds.
constexpr uint64_t kLargestInflatedBitmap = 64ull << 20;

// The pixels of a lossless bitmap tag as RGB rows: colour-mapped ones through their table (an
// index past the table gives black), 15-bit ones widened to 8 bits a component, 32-bit ones
// without their alpha or padding byte. Nothing when the format is unknown, the layout is larger
// than kLargestInflatedBitmap or the data inflates to less than the layout.
std::optional<RgbRows> LosslessRgbRows(const DefineBitsLosslessTag& tag);

}  // namespace swf
