/*
 * Turns fill settings into fill records of the shape being written. Each Write appends its style
 * record first and then calls selectNewStyle, which finds the style by the array's new size, so
 * that order must hold. The target shape comes from outline.currentTagShape(), which
 * SwfOutline::Write sets only while it runs, so a fill has to be written from there.
 */
#include "swf/SwfFillStyle.h"

#include "swf/ColorByte.h"
#include "swf/OutOfMemory.h"
#include "swf/SwfCharacter.h"
#include "swf/SwfOutline.h"
#include "swf/TagShape.h"

namespace swf {
namespace {

constexpr float kTwipsPerUnit = 20;

// diag(20, 20, 1) x matrix: the bitmap's pixels become twips before the matrix applies.
TagMatrix::Matrix3 pixelsToTwips(const TagMatrix::Matrix3& m) {
    TagMatrix::Matrix3 scaled = m;
    // Stops at index 5 because SetMatrix has already scaled the translation in 6 and 7; going
    // further would scale it twice.
    for (int i = 0; i < 6; ++i) scaled[i] *= kTwipsPerUnit;
    return scaled;
}

}  // namespace

std::unique_ptr<SwfFillStyle> SwfFillStyle::Clone(const SwfFillStyle& fill) {
    return ReportingOutOfMemory(nullptr, [&]() -> std::unique_ptr<SwfFillStyle> {
        if (auto* solid = dynamic_cast<const SwfSolidFill*>(&fill))
            return std::make_unique<SwfSolidFill>(*solid);
        if (auto* bitmap = dynamic_cast<const SwfBitmapFill*>(&fill)) {
            return std::make_unique<SwfBitmapFill>(*bitmap);
        }
        // Any other fill type gives null, which SwfOutline stores and then skips as no fill.
        return nullptr;
    });
}

// Style indices count from 1, so the size after appending is the new style's index: the first fill
// gets 1. A fillSide other than 0 or 1 leaves the style unselected.
void SwfFillStyle::selectNewStyle(TagShape& shape) const {
    if (fillSide != 0 && fillSide != 1) return;
    auto& change = shape.NewChangeRecord();
    const auto index = static_cast<int32_t>(shape.fillStyles->styles.size());
    if (fillSide == 0) {
        change.flags |= TagChangeRecord::kFillStyle0;
        change.fillStyle0 = index;
    } else {
        change.flags |= TagChangeRecord::kFillStyle1;
        change.fillStyle1 = index;
    }
}

void SwfSolidFill::Write(SwfOutline& outline) {
    TagShape& shape = *outline.currentTagShape();
    auto& record = shape.NewSolidFill();
    record.color.red = ColorByte(red);
    record.color.green = ColorByte(green);
    record.color.blue = ColorByte(blue);
    record.color.alpha = ColorByte(alpha);
    selectNewStyle(shape);
}

SwfBitmapFill::SwfBitmapFill(const SwfCharacter& bitmap) : bitmapId(bitmap.characterId) {}

void SwfBitmapFill::SetMatrix(const TagMatrix::Matrix3& rows) {
    matrix = rows;
    matrix[6] *= kTwipsPerUnit;
    matrix[7] *= kTwipsPerUnit;
}

void SwfBitmapFill::Write(SwfOutline& outline) {
    TagShape& shape = *outline.currentTagShape();
    TagBitmapFill& record = tiled ? static_cast<TagBitmapFill&>(shape.NewTiledBitmapFill())
                                  : static_cast<TagBitmapFill&>(shape.NewClippedBitmapFill());
    record.bitmapId = bitmapId;
    record.matrix.SetMatrix(pixelsToTwips(matrix));
    selectNewStyle(shape);
}

}  // namespace swf
