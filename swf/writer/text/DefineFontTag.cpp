/*
 * Collects glyph shapes, metrics and codes and writes them as a font definition. Version 1 is only
 * an id, an offset table and the shapes; later versions add flags, a name, a code table and
 * optional layout. Offsets precede the shapes they point to, so each shape is first written to a
 * counting writer and then again for real, and both passes must give the same size. Values too
 * large for their fields raise LimitExceeded rather than being cut.
 */
#include "swf/DefineFontTag.h"

#include "DrawableTwips.h"
#include "FieldValue.h"
#include "swf/OutOfMemory.h"
#include "swf/RoundToTwips.h"
#include "swf/SwfBitWriter.h"
#include "swf/SwfException.h"
#include "swf/SwfRect.h"

#include <cmath>

namespace swf {
namespace {

uint32_t measured(TagShape& shape) {
    // A writer without a sink only counts, which gives the size without storing the bytes.
    SwfBitWriter counter;
    shape.Write(counter);
    return counter.byteCount;
}

void refuse(const char* message, const void* source) {
    throw SwfException(SwfErrorCode::LimitExceeded, message, source);
}

uint16_t advanceField(double advance, const void* source) {
    return static_cast<uint16_t>(
        CheckedUnsigned(advance, 16, "A glyph advance does not fit its 16-bit field.", source));
}

SwfRect boundsField(const DefineFontTag::Box& box, const void* source) {
    for (double value : box) {
        // The range is tested before the casts below, since converting an out-of-range double to
        // int32_t is undefined.
        if (!IsDrawableTwips(value)) refuse("A glyph bound needs more than 31 bits.", source);
    }
    SwfRect rect;
    rect.SetBounds(static_cast<int32_t>(box[0]), static_cast<int32_t>(box[1]), static_cast<int32_t>(box[2]),
                   static_cast<int32_t>(box[3]));
    return rect;
}

}  // namespace

// The caller owns the shape. It is counted here but is written only once it has been passed to
// AddGlyphShape.
std::unique_ptr<TagShape> DefineFontTag::NewGlyphShape() {
    auto shape = ReportingOutOfMemory(this, [] { return std::make_unique<TagShape>(false, false); });
    ++glyphCount;
    return shape;
}

void DefineFontTag::AddGlyphShape(TagShape& shape) {
    ReportingOutOfMemory(this, [&] {
        ReserveOneMore(glyphShapes);
        // Only the address is kept, so the shape must outlive the last Write of this tag.
        glyphShapes.push_back(&shape);
    });
}

void DefineFontTag::AddGlyphMetrics(double advance, double xMin, double yMin, double xMax, double yMax) {
    ReportingOutOfMemory(this, [&] {
        // Room is made in both lists before either grows, so running out of memory cannot leave
        // them with different lengths.
        ReserveOneMore(advances);
        ReserveOneMore(bounds);
    });
    advances.push_back(RoundToTwips(advance));
    // Bounds are cut towards zero: -3.7 becomes -3.
    bounds.push_back({std::trunc(xMin), std::trunc(yMin), std::trunc(xMax), std::trunc(yMax)});
}

SwfCodeTable& DefineFontTag::SetCodeTable(uint16_t count, bool wideCodes) {
    codeTable = ReportingOutOfMemory(this, [&] { return std::make_unique<SwfCodeTable>(count, wideCodes); });
    return *codeTable;
}

void DefineFontTag::SetName(std::string_view text) {
    // The name-length byte counts the NUL too.
    fontName = text.substr(0, UINT8_MAX - 1);
    nameLength = static_cast<uint8_t>(fontName.length);
}

void DefineFontTag::writeOffsets(SwfBitWriter& writer, uint32_t first, bool wide) {
    offsets.clear();
    ReportingOutOfMemory(this, [&] { offsets.reserve(glyphShapes.size() + 1); });
    // The sum is kept in 64 bits so that it cannot wrap before it is compared with the largest
    // value the field holds.
    uint64_t offset = first;
    const uint64_t largest = wide ? UINT32_MAX : UINT16_MAX;
    auto put = [&] {
        if (offset > largest) refuse("A glyph offset does not fit its field.", this);
        offsets.push_back(static_cast<uint32_t>(offset));
        if (wide) {
            writer.WriteU32(static_cast<uint32_t>(offset));
        } else {
            writer.WriteU16(static_cast<uint16_t>(offset));
        }
    };
    // Offsets count from the start of the table, so the first is the table's own size. Two glyphs
    // of 10 and 20 bytes with wide offsets give 12, 22 and 42, the last being where the code table
    // begins.
    put();
    for (size_t i = 0; i < glyphShapes.size(); ++i) {
        offset += measured(*glyphShapes[i]);
        // A version-1 font has no code-table offset after the last glyph.
        if (fontVersion == 1 && i + 1 == glyphShapes.size()) break;
        put();
    }
}

void DefineFontTag::writeFirstVersion(SwfBitWriter& writer) {
    writer.WriteU16(characterId);
    if (glyphShapes.empty()) return;
    // Two bytes per glyph, with no extra entry for a code table. From 32768 glyphs on, the table
    // alone is 65536 bytes and the first offset is refused.
    writeOffsets(writer, 2 * static_cast<uint32_t>(glyphShapes.size()), false);
    for (TagShape* shape : glyphShapes) shape->Write(writer);
}

void DefineFontTag::writeLayout(SwfBitWriter& writer) {
    // The casts keep the bit pattern of negative values: -1 goes out as 0xFFFF.
    writer.WriteU16(static_cast<uint16_t>(ascent));
    writer.WriteU16(static_cast<uint16_t>(descent));
    writer.WriteU16(static_cast<uint16_t>(leading));
    const size_t count = glyphShapes.size();
    if (!advances.empty()) {
        // The tables must have one entry per glyph, so glyphs without metrics get a zero advance,
        // and below an empty box.
        for (size_t i = 0; i < count; ++i)
            writer.WriteU16(i < advances.size() ? advanceField(advances[i], this) : 0);
    }
    if (!bounds.empty()) {
        for (size_t i = 0; i < count; ++i)
            boundsField(i < bounds.size() ? bounds[i] : Box{}, this).Write(writer);
    }
    writer.WriteU16(0);  // kerning pairs
}

void DefineFontTag::Write(SwfBitWriter& writer) {
    // Tested first because the count is narrowed to 16 bits further down.
    if (glyphShapes.size() > UINT16_MAX) refuse("A font holds at most 65535 glyphs.", this);
    if (fontVersion == 1) {
        writeFirstVersion(writer);
        return;
    }
    writer.WriteU16(characterId);
    writer.WriteByte(flags);
    writer.WriteByte(0);  // language code
    writer.WriteByte(static_cast<uint8_t>(nameLength + 1));
    fontName.Write(writer);
    const auto count = static_cast<uint32_t>(glyphShapes.size());
    writer.WriteU16(static_cast<uint16_t>(count));
    // A font without glyphs ends here, with no offsets, code table or layout.
    if (count == 0) return;
    const bool wide = (flags & kWideOffsets) != 0;
    // The extra entry is the code table's offset: two glyphs with wide offsets make a table of 4 *
    // 3 = 12 bytes.
    writeOffsets(writer, (wide ? 4 : 2) * (count + 1), wide);
    for (TagShape* shape : glyphShapes) shape->Write(writer);
    if (codeTable) codeTable->Write(writer);
    if (flags & kHasLayout) writeLayout(writer);
}

}  // namespace swf
