#pragma once

#include "swf/SwfTag.h"

#include <cstdint>
#include <vector>

namespace swf {

// DefineBits, DefineBitsJPEG2 and DefineBitsJPEG3: finished JPEG streams, and for DefineBitsJPEG3
// a zlib stream of the alpha plane behind them. A DefineBits tag carries its tables stream in its
// own body, before the image, instead of in a JPEGTables tag.
class DefineBitsJPEGTag : public SwfDefinitionTag {
public:
    // Each keeps a copy of the bytes; a size of 0 leaves the block unset.
    void SetImageData(const uint8_t* bytes, uint32_t size);
    void SetTablesData(const uint8_t* bytes, uint32_t size);
    void SetAlphaData(const uint8_t* bytes, uint32_t size);
    // The id; for DefineBitsJPEG3 the offset of the alpha data; tables, image and alpha.
    void Write(SwfBitWriter& writer) override;

    std::vector<uint8_t> imageData;
    std::vector<uint8_t> tablesData;
    std::vector<uint8_t> alphaData;
};

}  // namespace swf
