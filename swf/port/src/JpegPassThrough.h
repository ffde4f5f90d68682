// Images loaded from JPEG data keep it: such data may go into a movie as it
// stands instead of being compressed again from the pixels.
#pragma once

#include "kivhandles/ImageHandles.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vantry {

// Whether the image keeps exactly one filter, "DCTDecode", with its one set
// of decode parameters.
bool KeepsJpegData(const KIV_T_MT::CROVImage& image);

// The whole JPEG stream the image keeps, when a movie can take it as it
// stands: baseline or progressive data of 8-bit samples in one or three
// components whose frame is the image's size. None for anything else, which
// is compressed again from the pixels.
std::optional<std::vector<uint8_t>> PassableJpegData(const KIV_T_MT::CROVImage& image, int32_t width,
                                                     int32_t height);

// Whether the bytes are such a stream, of that size.
bool IsPassableJpeg(const std::vector<uint8_t>& data, int32_t width, int32_t height);

}  // namespace vantry
