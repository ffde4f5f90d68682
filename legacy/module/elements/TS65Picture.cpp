#include "tsmodule/TS65Picture.h"

#include "RecordFields.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/DrawingObjectRecord.h"
#include "tsmodule/MappedIdentifier.h"
#include "tsmodule/SupportUse.h"
#include "tsmodule/TS65Color.h"

Value* TS65Picture::GetColor() {
    tsmodule::SupportUse support;
    const uint32_t color = tsmodule::MappedIdentifier(
        *support, tsmodule::kColorTableWord, record_fields::u16(fGeometry->Record(), drawing_object::kColor));
    return ValueUtil::CreateValueMVID(color, TS65Color::kElementType);
}
