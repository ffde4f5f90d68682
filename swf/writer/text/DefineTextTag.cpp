/*
 * Holds a static text block as a list of style and glyph records and writes it. Glyph indices and
 * advances are packed with bit widths that the tag states once for all its records, so Write goes
 * over the records twice: first to resolve indices and find the widest values, then to hand out
 * the widths and write.
 */
#include "swf/DefineTextTag.h"

#include "swf/OutOfMemory.h"
#include "swf/SignedBitCount.h"
#include "swf/SwfBitWriter.h"
#include "swf/SwfException.h"
#include "swf/SwfFont.h"
#include "swf/SwfTagCode.h"
#include "swf/UnsignedBitCount.h"

#include <algorithm>
#include <cstdint>

namespace swf {

void DefineTextTag::SetBounds(int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax) {
    bounds.SetBounds(xMin, yMin, xMax, yMax);
}

void DefineTextTag::SetMatrix(const TagMatrix::Matrix3& m) { matrix.SetMatrix(m); }

template <typename Record, typename... Args>
Record& DefineTextTag::appendRecord(Args&&... args) {
    // The records live on the heap, so the returned reference stays valid as the list grows.
    return ReportingOutOfMemory(this, [&]() -> Record& {
        ReserveOneMore(records);
        auto record = std::make_unique<Record>(std::forward<Args>(args)...);
        Record& made = *record;
        records.push_back(std::move(record));
        return made;
    });
}

TagTextChangeRecord& DefineTextTag::NewStyleRecord() {
    // Whether this is a DefineText2 record is settled here, so the tag's code must be set before
    // styles are added.
    return appendRecord<TagTextChangeRecord>(code == ToCode(SwfTagCode::DefineText2));
}

TagTextGlyphRecord& DefineTextTag::NewGlyphRecord() { return appendRecord<TagTextGlyphRecord>(); }

void DefineTextTag::Write(SwfBitWriter& writer) {
    double largestAdvance = 0;
    for (const auto& record : records) {
        // Indices must be resolved before the largest one is asked for.
        record->ResolveGlyphIndices();
        // The width starts from its current value, so writing again can widen it but not shrink
        // it.
        glyphBits = std::max(glyphBits, static_cast<uint8_t>(UnsignedBitCount(record->GetMaxGlyphIndex())));
        const double advance = record->GetMaxAdvance();
        // Written as a negation so that NaN, which fails every comparison, is refused too.
        if (!(advance <= INT32_MAX)) {
            throw SwfException(SwfErrorCode::LimitExceeded, "A text advance needs more than 32 bits.", this);
        }
        largestAdvance = std::max(largestAdvance, advance);
    }
    writer.WriteU16(characterId);
    bounds.Write(writer);
    matrix.Write(writer);
    writer.WriteByte(glyphBits);
    advanceBits =
        records.empty() ? 0 : static_cast<uint8_t>(SignedBitCount(static_cast<uint32_t>(largestAdvance)));
    writer.WriteByte(advanceBits);
    for (const auto& record : records) {
        record->SetAdvanceBits(advanceBits);
        record->SetGlyphBits(glyphBits);
        record->Write(writer);
    }
    // A zero byte ends the record list.
    writer.WriteByte(0);
}

void DefineTextTag::AddReferencedIds(std::vector<uint16_t>& ids) const {
    // Records without a font are passed over; a font used by several records is listed once for
    // each.
    for (const auto& record : records) {
        if (const SwfFont* font = record->GetFont()) ids.push_back(font->characterId);
    }
}

}  // namespace swf
