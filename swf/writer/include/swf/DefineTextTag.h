#pragma once

#include "swf/SwfRect.h"
#include "swf/SwfTag.h"
#include "swf/TagMatrix.h"
#include "swf/TagTextRecords.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace swf {

// DefineText and DefineText2 (colours with alpha). Glyph indexes and the bit widths of indexes
// and advances are found anew in every write, so measuring and writing give the same bytes. An
// advance whose magnitude a 32-bit field cannot hold ends the write with LimitExceeded.
class DefineTextTag : public SwfDefinitionTag {
public:
    void SetBounds(int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax);
    void SetMatrix(const TagMatrix::Matrix3& m);
    TagTextChangeRecord& NewStyleRecord();
    TagTextGlyphRecord& NewGlyphRecord();
    void Write(SwfBitWriter& writer) override;
    // The fonts the records name.
    void AddReferencedIds(std::vector<uint16_t>& ids) const override;

    SwfRect bounds;
    TagMatrix matrix;
    uint8_t glyphBits = 0;
    uint8_t advanceBits = 0;
    std::vector<std::unique_ptr<TagTextRecord>> records;

private:
    template <typename Record, typename... Args>
    Record& appendRecord(Args&&... args);
};

}  // namespace swf
