/*
 * Holds and writes the two kinds of record in a text tag: style changes and glyph lists. The
 * setters of a change record raise flags, and Write emits the fields those flags announce. A glyph
 * record tracks its largest index and advance as glyphs come in; glyphBits and advanceBits must be
 * set before Write, which packs every entry with them.
 */
#include "swf/TagTextRecords.h"

#include "FieldValue.h"
#include "swf/OutOfMemory.h"
#include "swf/SwfBitWriter.h"
#include "swf/SwfException.h"
#include "swf/SwfFont.h"

#include <algorithm>
#include <cmath>

namespace swf {
namespace {

constexpr const char* kOffsetTooWide = "A text offset needs more than 16 bits.";

// Clamps to 16 bits: -1 counts as 0 and 70000 as 65535.
uint16_t glyphIndexField(int32_t index) {
    return index < 0 ? 0 : static_cast<uint16_t>(std::min<int32_t>(index, UINT16_MAX));
}

}  // namespace

void TagTextChangeRecord::SetFont(SwfFont* newFont) {
    font = newFont;
    // A font without an id cannot be referred to, so it raises no flag.
    if (font && font->characterId != 0) styleFlags |= kHasFont;
}

void TagTextChangeRecord::SetColor(uint8_t red, uint8_t green, uint8_t blue) {
    color = ReportingOutOfMemory(this, [&] { return std::make_unique<SwfColor>(red, green, blue); });
    styleFlags |= kHasColor;
}

void TagTextChangeRecord::SetColorWithAlpha(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    SetColor(red, green, blue);
    color->alpha = alpha;
    color->hasAlpha = true;
}

void TagTextChangeRecord::Write(SwfBitWriter& writer) {
    // The type bit tells a style record from a glyph record, which starts with a 0 bit.
    writer.WriteByte(static_cast<uint8_t>(styleFlags | kTypeBit));
    if (styleFlags & kHasFont) writer.WriteU16(font ? font->characterId : 0);
    if ((styleFlags & kHasColor) && color) color->Write(writer);
    if (styleFlags & kHasXOffset)
        writer.WriteU16(static_cast<uint16_t>(CheckedSigned(xOffset, 16, kOffsetTooWide, this)));
    if (styleFlags & kHasYOffset)
        writer.WriteU16(static_cast<uint16_t>(CheckedSigned(yOffset, 16, kOffsetTooWide, this)));
    // The height shares the font's flag but follows the offsets, so the order here is part of the
    // format.
    if (styleFlags & kHasFont) {
        writer.WriteU16(static_cast<uint16_t>(
            CheckedUnsigned(textHeight, 16, "A text height does not fit its 16-bit field.", this)));
    }
}

void TagTextGlyphRecord::raiseMaxGlyphIndex(int32_t glyphIndex) {
    maxGlyphIndex = std::max(maxGlyphIndex, glyphIndexField(glyphIndex));
}

void TagTextGlyphRecord::AddGlyph(double advance, int32_t glyphIndex, int32_t code) {
    ReportingOutOfMemory(this, [&] {
        ReserveOneMore(entries);
        entries.push_back({glyphBits, advanceBits, glyphIndex, code, advance});
    });
    const double magnitude = std::fabs(advance);
    if (!(magnitude <= maxAdvance)) maxAdvance = magnitude;  // NaN too, so the write refuses it
    raiseMaxGlyphIndex(glyphIndex);
}

double TagTextGlyphRecord::GetAdvance(int32_t glyphIndex) const {
    for (const auto& entry : entries) {
        // With repeated glyphs the first entry's advance is returned; an unknown index gives 0.
        if (entry.glyphIndex == glyphIndex) return entry.advance;
    }
    return 0;
}

void TagTextGlyphRecord::ResolveGlyphIndices() {
    if (!font) return;
    for (auto& entry : entries) {
        // The index is looked up again by code, since glyphs added to the font later can shift it.
        // A code no longer found becomes -1, which Write refuses.
        entry.glyphIndex = font->GlyphIndex(entry.code);
        raiseMaxGlyphIndex(entry.glyphIndex);
    }
}

void TagTextGlyphRecord::Write(SwfBitWriter& writer) {
    // The count goes into 7 bits, which hold at most 127.
    if (entries.size() > kMostGlyphs) throw SwfException(SwfErrorCode::TooManyGlyphs, nullptr, this);
    writer.BeginBits();
    writer.WriteBits(1, 0);
    writer.WriteBits(7, static_cast<uint32_t>(entries.size()));
    for (auto& entry : entries) {
        // An index the font does not give, or one wider than the width found for the text,
        // would go out as another glyph.
        if (entry.glyphIndex < 0 ||
            (glyphBits < 32 && (static_cast<uint32_t>(entry.glyphIndex) >> glyphBits) != 0)) {
            // With 3 bits, index 7 passes and 8 is refused, as 8 >> 3 is 1. Widths of 32 skip the
            // shift, which would be undefined.
            throw SwfException(SwfErrorCode::LimitExceeded, "A glyph index does not fit its field.", this);
        }
        entry.glyphBits = glyphBits;
        entry.advanceBits = advanceBits;
        writer.WriteBits(glyphBits, static_cast<uint32_t>(entry.glyphIndex));
        // Going through a signed integer keeps a negative advance's two's complement bits, so -60
        // is written as -60; a fraction is cut off.
        writer.WriteBits(advanceBits, static_cast<uint32_t>(static_cast<int64_t>(entry.advance)));
    }
    writer.FlushBits();
}

}  // namespace swf
