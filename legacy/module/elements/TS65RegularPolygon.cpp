/*
 * Reports a polygon's side count and star inset, each a single unsigned byte of the drawing-object
 * record, the inset as a percentage against 100.
 */
#include "tsmodule/TS65RegularPolygon.h"

#include "RecordFields.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/DrawingObjectRecord.h"

Value* TS65RegularPolygon::GetNumberOfSides() {
    return ValueUtil::CreateValueInteger16(record_fields::u8(fGeometry->Record(), drawing_object::kSides));
}

Value* TS65RegularPolygon::GetStarInset() {
    return ValueUtil::CreateValuePercent(record_fields::u8(fGeometry->Record(), drawing_object::kStarInset),
                                         100);
}
