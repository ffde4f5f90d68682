#pragma once

#include "lintel/ITSStream.h"
#include "lintel/ImageObjects.h"

#include <cstdint>

namespace cinegate {

// Writes a drawn picture as a JPEG through the host's image objects; 0 on
// success, 1 otherwise.
std::int32_t WritePictureJpeg(const PictureInfo& picture, ITSStream* stream);

}  // namespace cinegate
