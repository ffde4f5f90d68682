#pragma once

#include <cstdint>
#include <span>

namespace swf {

// The JPEG file inside the bytes a JPEG bitmap keeps: a tables-only stream in front (start of
// image, tables, end of image) is left out, and so is the stray end and start marker pair older
// movies put first. Empty when what remains does not start with a start-of-image marker.
std::span<const uint8_t> JpegImageStream(std::span<const uint8_t> bytes);

}  // namespace swf
