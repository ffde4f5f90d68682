#pragma once

#include "swf/SwfCodeTable.h"
#include "swf/SwfString.h"
#include "swf/SwfTag.h"
#include "swf/TagShape.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace swf {

// DefineFont (version 1: glyph shapes only), DefineFont2 and DefineFont3 (name, flags, glyph
// shapes, code table and layout). The glyph shapes belong to the font's glyphs; the tag only lists
// them. Offsets are measured anew in every write.
//
// Glyph advances and bounds are kept as given and checked when written: an advance outside the
// 16-bit field or a bound whose rectangle field cannot hold it ends the write with LimitExceeded,
// as do offsets beyond their field and more than 65535 glyphs.
class DefineFontTag : public SwfDefinitionTag {
public:
    static constexpr uint8_t kHasLayout = 0x80;
    static constexpr uint8_t kShiftJis = 0x40;
    static constexpr uint8_t kSmallText = 0x20;
    static constexpr uint8_t kAnsi = 0x10;
    static constexpr uint8_t kWideOffsets = 0x08;
    static constexpr uint8_t kWideCodes = 0x04;
    static constexpr uint8_t kItalic = 0x02;
    static constexpr uint8_t kBold = 0x01;

    using Box = std::array<double, 4>;  // xmin, ymin, xmax, ymax

    explicit DefineFontTag(int32_t fontVersion) : fontVersion(fontVersion) {}

    // An empty glyph body without style arrays, counted as one more glyph; the caller keeps it.
    std::unique_ptr<TagShape> NewGlyphShape();
    // Appends a glyph shape to the written list; room is made first, so a failure adds nothing.
    void AddGlyphShape(TagShape& shape);
    // The advance rounded half away from zero and the bounds truncated toward zero.
    void AddGlyphMetrics(double advance, double xMin, double yMin, double xMax, double yMax);
    SwfCodeTable& SetCodeTable(uint16_t count, bool wideCodes);
    // The name without its NUL; nameLength is its length.
    void SetName(std::string_view text);
    void Write(SwfBitWriter& writer) override;

    int32_t fontVersion;
    uint8_t flags = 0;
    uint8_t nameLength = 0;
    SwfString fontName;
    uint32_t glyphCount = 0;
    std::vector<uint32_t> offsets;  // of the latest write
    std::vector<TagShape*> glyphShapes;
    std::unique_ptr<SwfCodeTable> codeTable;
    int16_t ascent = 0;
    int16_t descent = 0;
    int16_t leading = 0;
    std::vector<double> advances;
    std::vector<Box> bounds;

private:
    void writeFirstVersion(SwfBitWriter& writer);
    void writeOffsets(SwfBitWriter& writer, uint32_t first, bool wide);
    void writeLayout(SwfBitWriter& writer);
};

}  // namespace swf
