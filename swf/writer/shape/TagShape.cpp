/*
 * Holds the styles and edge records of one shape and writes them out as bits. The New methods
 * append an object and return a reference for the caller to fill in; each object is held through
 * its own pointer, so references stay valid while the vectors grow. Write puts out the style
 * arrays, then the widths of the style indices, then the records, which depend on those widths.
 */
#include "swf/TagShape.h"

#include "FieldWidth.h"
#include "swf/OutOfMemory.h"
#include "swf/SwfBitWriter.h"
#include "swf/UnsignedBitCount.h"

namespace swf {
namespace {

constexpr uint32_t kIndexWidthFieldBits = 4;

// Gives the bits needed for the highest index, which equals the count: 5 styles take 3 bits. The
// width itself must fit a 4-bit field, so 15 bits and thus 32767 styles are the limit.
uint32_t indexBits(size_t count, uint32_t none, const void* source) {
    if (count == 0) return none;
    return CheckedWidth(UnsignedBitCount(static_cast<uint32_t>(count)), kIndexWidthFieldBits,
                        "A shape holds at most 32767 styles of a kind.", source);
}

}  // namespace

TagShape::TagShape(bool withStyles, bool hasAlpha) : hasAlpha(hasAlpha) {
    // Without styles both arrays stay null, and the methods that add fills or lines must not be
    // called, since they dereference them.
    if (!withStyles) return;
    fillStyles = ReportingOutOfMemory(this, [] { return std::make_unique<TagFillStyleArray>(); });
    lineStyles = ReportingOutOfMemory(this, [] { return std::make_unique<TagLineStyleArray>(); });
    fillStyles->hasAlpha = hasAlpha;
    lineStyles->hasAlpha = hasAlpha;
}

template <typename Record>
Record& TagShape::appendRecord() {
    return ReportingOutOfMemory(this, [&]() -> Record& {
        ReserveOneMore(records);
        auto record = std::make_unique<Record>();
        Record& made = *record;
        records.push_back(std::move(record));
        return made;
    });
}

template <typename Style, typename Array>
Style& TagShape::appendStyle(Array& array) {
    return ReportingOutOfMemory(this, [&]() -> Style& {
        ReserveOneMore(array.styles);
        auto style = std::make_unique<Style>();
        Style& made = *style;
        array.styles.push_back(std::move(style));
        return made;
    });
}

TagChangeRecord& TagShape::NewChangeRecord() { return appendRecord<TagChangeRecord>(); }
TagStraightLineRecord& TagShape::NewStraightRecord() { return appendRecord<TagStraightLineRecord>(); }
TagCurveRecord& TagShape::NewCurveRecord() { return appendRecord<TagCurveRecord>(); }
void TagShape::AppendEnd() { appendRecord<TagEndOfShapeRecord>(); }

TagSolidFill& TagShape::NewSolidFill() {
    auto& fill = appendStyle<TagSolidFill>(*fillStyles);
    // The colour gets the shape's alpha setting here, so callers can assign all four channels
    // without checking the tag's format.
    fill.color.hasAlpha = hasAlpha;
    return fill;
}

TagGradientFill& TagShape::NewGradientFill() {
    auto& fill = appendStyle<TagGradientFill>(*fillStyles);
    fill.hasAlpha = hasAlpha;
    return fill;
}

TagTiledBitmapFill& TagShape::NewTiledBitmapFill() { return appendStyle<TagTiledBitmapFill>(*fillStyles); }

TagClippedBitmapFill& TagShape::NewClippedBitmapFill() {
    return appendStyle<TagClippedBitmapFill>(*fillStyles);
}

TagLineStyle& TagShape::NewLineStyle() {
    auto& style = appendStyle<TagLineStyle>(*lineStyles);
    style.color.hasAlpha = hasAlpha;
    return style;
}

TagLineStyle2& TagShape::NewLineStyle2() {
    auto& style = appendStyle<TagLineStyle2>(*lineStyles);
    style.color.hasAlpha = hasAlpha;
    return style;
}

void TagShape::Write(SwfBitWriter& writer) {
    // Without style arrays there is still one fill bit, enough for the index 1 that a glyph's
    // first move selects, and no line bits. Both widths are worked out before anything is written.
    const uint32_t fillBits = fillStyles ? indexBits(fillStyles->styles.size(), 1, this) : 1;
    const uint32_t lineBits = lineStyles ? indexBits(lineStyles->styles.size(), 0, this) : 0;
    if (fillStyles) fillStyles->Write(writer);
    if (lineStyles) lineStyles->Write(writer);
    writer.BeginBits();
    writer.WriteBits(4, fillBits);
    writer.WriteBits(4, lineBits);
    for (const auto& record : records) {
        // The widths depend on the final style counts, so records receive them only now and not
        // when they are appended.
        if (fillStyles) record->SetFillBits(fillBits);
        if (lineStyles) record->SetLineBits(lineBits);
        record->Write(writer);
    }
    writer.FlushBits();
}

}  // namespace swf
