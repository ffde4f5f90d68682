#pragma once

#include "swf/SwfSerializeable.h"
#include "swf/TagShapeRecords.h"
#include "swf/TagStyleRecords.h"

#include <memory>
#include <vector>

namespace swf {

// The body of a shape or a glyph: style arrays (shapes only) and the shape records. New records
// are owned by the list or array they were appended to.
class TagShape : public SwfSerializeable {
public:
    TagShape(bool withStyles, bool hasAlpha);

    TagChangeRecord& NewChangeRecord();
    TagStraightLineRecord& NewStraightRecord();
    TagCurveRecord& NewCurveRecord();
    void AppendEnd();

    TagSolidFill& NewSolidFill();
    TagGradientFill& NewGradientFill();  // radial
    TagTiledBitmapFill& NewTiledBitmapFill();
    TagClippedBitmapFill& NewClippedBitmapFill();
    TagLineStyle& NewLineStyle();
    TagLineStyle2& NewLineStyle2();

    // Raises LimitExceeded when the style indexes need more than 15 bits, the most the index
    // width fields state.
    void Write(SwfBitWriter& writer) override;

    bool hasAlpha;
    std::unique_ptr<TagFillStyleArray> fillStyles;  // null for glyphs
    std::unique_ptr<TagLineStyleArray> lineStyles;  // null for glyphs
    std::vector<std::unique_ptr<TagShapeRecord>> records;

private:
    template <typename Record>
    Record& appendRecord();
    template <typename Style, typename Array>
    Style& appendStyle(Array& array);
};

}  // namespace swf
