#pragma once

#include "swf/SwfTag.h"

#include <cstdint>
#include <vector>

namespace swf {

// DefineBitsLossless and DefineBitsLossless2 (with alpha): a zlib stream of the colour table and
// the pixels, colour-mapped (format 3) or direct colour (formats 4 and 5).
class DefineBitsLosslessTag : public SwfDefinitionTag {
public:
    static constexpr uint8_t kColorMapped = 3;
    static constexpr uint8_t kRgb15 = 4;
    static constexpr uint8_t kRgb32 = 5;

    // Keeps a copy of the compressed bytes; a size of 0 leaves the data unset.
    void SetData(uint32_t size, const uint8_t* bytes);
    // A colour-mapped bitmap states its table size as the number of entries less one; entries are
    // RGBA in DefineBitsLossless2 and RGB otherwise.
    void Write(SwfBitWriter& writer) override;

    uint32_t format = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    std::vector<uint8_t> data;
    uint32_t colorTableBytes = 0;
};

}  // namespace swf
