/*
 * Answers whether a polygon is closed by testing the kClosed bit in the shape byte of its geometry
 * record.
 */
#include "tsmodule/TS65IrregularPolygon.h"

#include "RecordFields.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/DrawingObjectRecord.h"

Value* TS65IrregularPolygon::GetIsClosed() {
    const uint8_t shape = record_fields::u8(fGeometry->Record(), drawing_object::kPolygonShape);
    return ValueUtil::CreateValueBool16((shape & drawing_object::kClosed) != 0 ? 1 : 0);
}
