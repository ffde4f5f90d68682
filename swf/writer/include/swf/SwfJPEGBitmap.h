#pragma once

#include "swf/SwfBitmap.h"

#include <cstdint>

namespace swf {

class DefineBitsJPEGTag;

// A bitmap of JPEG data, with separate tables and a zlib-compressed alpha plane when it has them.
//
// The bitmap does not own its data: the caller keeps every block it set valid and unchanged until
// EndDefinition has run, which copies them into the bitmap's tag.
class SwfJPEGBitmap : public SwfBitmap {
public:
    using SwfBitmap::SwfBitmap;

    // Only an open bitmap is built: DefineBitsJPEG3 when it has alpha, else DefineBits when it has
    // tables, else DefineBitsJPEG2.
    void EndDefinition() override;

    DefineBitsJPEGTag* tag = nullptr;
    const uint8_t* imageData = nullptr;
    uint32_t imageLength = 0;
    const uint8_t* tablesData = nullptr;
    uint32_t tablesLength = 0;
    const uint8_t* alphaData = nullptr;
    uint32_t alphaLength = 0;
};

}  // namespace swf
