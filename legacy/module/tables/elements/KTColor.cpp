/*
 * Answers a colour's name, model, type and flags from its stored definition; base colour and tint
 * answer null.
 */
#include "kttables/KTColor.h"

#include "kttables/KTEnumerations.h"
#include "marvosa/MVString.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/RecordText.h"

Value* KTColor::flag(uint32_t bit) const {
    return ValueUtil::CreateValueBool16((fDefinition.flags() >> bit) & 1);
}

Value* KTColor::GetBaseColor() { return nullptr; }

// Flag names do not give bit positions: flag 3 is bit 4, flag 14 bit 0, flag 15 bit 6 and flag 7
// bit 8.
Value* KTColor::GetColorFlag3() { return flag(4); }

Value* KTColor::GetColorFlag14() { return flag(0); }

Value* KTColor::GetIsFirstColor() { return flag(7); }

Value* KTColor::GetColorFlag15() { return flag(6); }

Value* KTColor::GetColorModel() {
    return ValueUtil::CreateValueColorModelEnum(kttables::colourModel(fDefinition.model()));
}

Value* KTColor::GetName() {
    // The name field's full size is passed as the limit.
    return ValueUtil::CreateValueString(tsmodule::RecordText(
        reinterpret_cast<const uint8_t*>(fDefinition.name()), kttables::kColourNameSize));
}

Value* KTColor::GetColorFlag7() { return flag(8); }

Value* KTColor::GetTint() { return nullptr; }

Value* KTColor::GetColorType() {
    return ValueUtil::CreateValueColorTypeEnum(kttables::colourType(fDefinition.kind()));
}
