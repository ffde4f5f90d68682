#pragma once

#include "swf/SwfBitmap.h"

#include <cstdint>

namespace swf {

class DefineBitsLosslessTag;

// A bitmap of zlib-compressed pixels: colour-mapped (format 3, the colour table first) or direct
// colour (formats 4 and 5).
//
// The bitmap does not own its pixel data: the caller keeps it valid and unchanged until
// EndDefinition has run, which copies it into the bitmap's tag.
class SwfZLibBitmap : public SwfBitmap {
public:
    static constexpr int32_t kLargestSide = 0xFFFF;

    SwfZLibBitmap(SwfAnimation* movie, int32_t format) : SwfBitmap(movie), format(format) {}

    // Only an open bitmap is built: DefineBitsLossless2 when it has alpha, else DefineBitsLossless.
    // A side outside 0 to 65535 pixels, or a colour-mapped bitmap whose table is not 1 to 256
    // whole entries, raises LimitExceeded and leaves the bitmap open.
    void EndDefinition() override;

    DefineBitsLosslessTag* tag = nullptr;
    const uint8_t* pixelData = nullptr;
    uint32_t pixelLength = 0;
    uint32_t colorTableBytes = 0;  // 3 bytes an entry, 4 with alpha
    bool hasAlpha = false;
    int32_t format;
};

}  // namespace swf
