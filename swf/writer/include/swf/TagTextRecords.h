#pragma once

#include "swf/SwfColor.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace swf {

class SwfFont;
struct SwfBitWriter;

// One half of a SWF text record: the style half (font, colour, offsets, height) or the glyph
// half. A style record followed by a glyph record forms one text record of the file.
class TagTextRecord {
public:
    virtual ~TagTextRecord() = default;

    SwfFont* GetFont() const { return font; }
    // The largest advance magnitude of the record, in twips.
    virtual double GetMaxAdvance() const { return 0; }
    virtual uint16_t GetMaxGlyphIndex() const { return 0; }
    // The advance of the record's first entry with the glyph index, else 0.
    virtual double GetAdvance(int32_t /*glyphIndex*/) const { return 0; }
    virtual void Write(SwfBitWriter& writer) = 0;
    virtual void SetAdvanceBits(uint8_t) {}
    virtual void SetFont(SwfFont* newFont) { font = newFont; }
    virtual void SetGlyphBits(uint8_t) {}
    virtual void ResolveGlyphIndices() {}

    SwfFont* font = nullptr;
};

// The style half. Offsets and height are kept as given and checked when written: a value outside
// its 16-bit field ends the write with LimitExceeded.
class TagTextChangeRecord : public TagTextRecord {
public:
    static constexpr uint8_t kTypeBit = 0x80;
    static constexpr uint8_t kHasFont = 0x08;
    static constexpr uint8_t kHasColor = 0x04;
    static constexpr uint8_t kHasYOffset = 0x02;
    static constexpr uint8_t kHasXOffset = 0x01;

    explicit TagTextChangeRecord(bool forText2) : forText2(forText2) {}

    // Sets the font, and the has-font flag when the font has an id.
    void SetFont(SwfFont* newFont) override;
    void SetColor(uint8_t red, uint8_t green, uint8_t blue);
    void SetColorWithAlpha(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
    void Write(SwfBitWriter& writer) override;

    uint8_t styleFlags = 0;
    bool forText2;
    double xOffset = 0;  // twips
    double yOffset = 0;
    double textHeight = 0;
    std::unique_ptr<SwfColor> color;
};

struct TagTextGlyphEntry {
    uint8_t glyphBits = 0;
    uint8_t advanceBits = 0;
    int32_t glyphIndex = 0;
    int32_t code = 0;
    double advance = 0;  // whole twips
};

// The glyph half: at most 127 entries, or the write ends with TooManyGlyphs.
class TagTextGlyphRecord : public TagTextRecord {
public:
    static constexpr size_t kMostGlyphs = 127;

    void AddGlyph(double advance, int32_t glyphIndex, int32_t code);
    double GetMaxAdvance() const override { return maxAdvance; }
    uint16_t GetMaxGlyphIndex() const override { return maxGlyphIndex; }
    double GetAdvance(int32_t glyphIndex) const override;
    void SetAdvanceBits(uint8_t bits) override { advanceBits = bits; }
    void SetGlyphBits(uint8_t bits) override { glyphBits = bits; }
    // With a font, every entry takes the index the font gives its code.
    void ResolveGlyphIndices() override;
    void Write(SwfBitWriter& writer) override;

    uint8_t glyphBits = 0;
    uint8_t advanceBits = 0;
    double maxAdvance = 0;
    uint16_t maxGlyphIndex = 0;
    std::vector<TagTextGlyphEntry> entries;

private:
    void raiseMaxGlyphIndex(int32_t glyphIndex);
};

}  // namespace swf
