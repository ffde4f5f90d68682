/*
 * Derives a rectangle's corner type and radius from the corner code in its drawing-object record.
 * The code counts only when the object's kind is a box; other kinds report square corners and a
 * radius of 0.
 */
#include "tsmodule/TS65Rectangle.h"

#include "RecordFields.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/DrawingObjectRecord.h"

namespace {

constexpr int32_t kTwips = 10;
// Corner type enumeration.
constexpr int32_t kRoundedCorners = 2;
constexpr int32_t kSquareCorners = 3;
// Radii of the five rounded corners of a box.
constexpr int32_t kRadiusStep = 90;
constexpr uint8_t kRoundedKinds = 5;

}  // namespace

Value* TS65Rectangle::GetCornerRadius() {
    const uint8_t* record = fGeometry->Record();
    const uint8_t corner = record_fields::u8(record, drawing_object::kCornerCode);
    const bool rounded = record_fields::u8(record, drawing_object::kKind) == drawing_object::kBox &&
                         corner >= 1 && corner <= kRoundedKinds;
    // The radius grows by 90 twips with each code, so code 3 gives 270, while code 0 or a code
    // above 5 gives 0.
    return ValueUtil::CreateValueLength(kTwips, rounded ? corner * kRadiusStep : 0);
}

Value* TS65Rectangle::GetCornerType() {
    const uint8_t* record = fGeometry->Record();
    // Any nonzero code makes a box rounded here, a wider test than the 1 to 5 range used for the
    // radius.
    const bool rounded = record_fields::u8(record, drawing_object::kKind) == drawing_object::kBox &&
                         record_fields::u8(record, drawing_object::kCornerCode) != 0;
    return ValueUtil::CreateValueCornerTypeEnum(rounded ? kRoundedCorners : kSquareCorners);
}
