/*
 * Reads text wrap settings from the object's drawing record: four signed offsets in twips, the
 * wrap option, the text flow and a flag. Text blocks get fixed answers for option and flow
 * whatever their record holds, while offsets and the flag are read alike for all kinds.
 */
#include "tsmodule/TS65TextWrapSettings.h"

#include "RecordFields.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/DrawingObjectRecord.h"

using namespace record_fields;
using namespace drawing_object;

namespace {

constexpr int32_t kTwips = 10;

// Code 2 stays 2 and code 8 becomes 1; other codes mean 0, the value text blocks also get.
int32_t wrapOption(uint8_t code) {
    if (code == 2) return 2;
    return code == 8 ? 1 : 0;
}

// Codes 1 and 2 become 4 and 3, and the rest 2. The value 1 never comes from here; GetTextFlow
// keeps it for text blocks.
int32_t textFlow(uint8_t code) {
    if (code == 1) return 4;
    return code == 2 ? 3 : 2;
}

}  // namespace

Value* TS65TextWrapSettings::offset(uint32_t at) const {
    return ValueUtil::CreateValueLength(kTwips, static_cast<double>(s16(fGeometry->Record(), at)));
}

bool TS65TextWrapSettings::textBlock() const { return u8(fGeometry->Record(), kKind) == kTextBlock; }

Value* TS65TextWrapSettings::GetBottomOffset() { return offset(kWrapBottom); }
Value* TS65TextWrapSettings::GetLeftOffset() { return offset(kWrapLeft); }
Value* TS65TextWrapSettings::GetRightOffset() { return offset(kWrapRight); }
Value* TS65TextWrapSettings::GetTopOffset() { return offset(kWrapTop); }

Value* TS65TextWrapSettings::GetOption() {
    return ValueUtil::CreateValueWrapOptionEnum(
        textBlock() ? 0 : wrapOption(u8(fGeometry->Record(), kWrapOption)));
}

Value* TS65TextWrapSettings::GetTextFlow() {
    return ValueUtil::CreateValueTextFlowEnum(textBlock() ? 1 : textFlow(u8(fGeometry->Record(), kTextFlow)));
}

Value* TS65TextWrapSettings::GetWrapFlag() {
    return ValueUtil::CreateValueBool16((u16(fGeometry->Record(), kFrameFlags) & kWrap) != 0 ? 1 : 0);
}
