#pragma once

#include "RovObjects.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kivhost {

// The pixels of an image as its rows describe them.
struct PixelRows {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;  // bytes the buffer holds
    KIVInt32 width = 0, height = 0;
    KIVInt32 bitsPerPixel = 0;
    KIVInt32 byteWidth = 0;
    KIVInt32 encoding = 0;
};

// The image's distinct colours in first-seen order, each A, R, G, B when the
// space has alpha, else R, G, B, as decodedPixels gives them (gray and
// one-bit pixels as equal R, G, B, indexed pixels through their table, the
// decode array and the chroma key applied), while there are at most `limit`;
// none when there are more.
struct ColourList {
    // False when the rows do not fit the buffer, an index falls outside the
    // table or the table's entries are of another base.
    bool consistent = true;
    std::optional<std::vector<std::uint8_t>> colours;
};
ColourList distinctColours(const PixelRows& rows, const ColorSpace& space, const float* decode,
                           const KIVInt32* chromaKey, std::size_t limit);

// Every pixel as straight A, R, G, B in one number (alpha in the top byte),
// rows top first without padding: gray and indexed values, and each colour
// component, through the decode array when there is one; pixels whose
// samples all lie in the chroma key's ranges transparent. False when the rows
// do not fit the buffer or an index misses the table.
bool decodedPixels(const PixelRows& rows, const ColorSpace& space, const float* decode,
                   const KIVInt32* chromaKey, std::vector<std::uint32_t>& argb);

}  // namespace kivhost
