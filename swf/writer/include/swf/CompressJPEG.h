#pragma once

#include <cstdint>
#include <vector>

namespace swf {

// Compresses `height` rows of `width` RGB pixels (3 bytes each, the top row first, row r at
// rows + r * width * 3) into a JPEG stream in `destination`, which grows as the stream needs
// and afterwards holds exactly the stream. Answers its size in bytes, or 0 for an image that is
// refused (an empty one, one too large for JPEG, or one whose rows could not all be in memory);
// the process lives on either way.
//
// With `fixedTables` the quantisation tables are the standard ones unscaled, and a tables-only
// stream is written first, ahead of the image stream that carries the tables again. Otherwise
// both quantisation tables hold (qualityFactor + 50) / 100, limited to 1..255, everywhere, and
// the Huffman tables are optimised for the image. Raises OutOfMemory when memory runs out.
uint32_t CompressJPEG(int32_t width, const uint8_t* rows, std::vector<uint8_t>& destination, int32_t height,
                      bool fixedTables, int32_t qualityFactor);

}  // namespace swf
