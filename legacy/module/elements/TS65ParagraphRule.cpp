/*
 * Reports the settings of one paragraph rule from its packed record: option bit, offset, indents
 * and stroke width. As with paragraph attributes, a getter without a record returns null. The
 * offset word does double duty, holding either a distance or the marker kAutoOffset, so GetOffset
 * and GetIsAutoOffset have to be read together.
 */
#include "tsmodule/TS65ParagraphRule.h"

#include "RecordFields.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/ParagraphRecord.h"

using namespace rule_record;
using record_fields::s16;
using record_fields::u8;

namespace {
constexpr int32_t kRecordUnits = 10;
constexpr int32_t kNormalWidth = 1;
constexpr int32_t kWideWidth = 2;
}  // namespace

Value* TS65ParagraphRule::length(uint32_t offset) const {
    const uint8_t* record = fRecords.get();
    if (record == nullptr) return nullptr;
    return ValueUtil::CreateValueLength(kRecordUnits, int32_t{s16(record, offset)});
}

Value* TS65ParagraphRule::GetRuleOption() {
    const uint8_t* record = fRecords.get();
    if (record == nullptr) return nullptr;
    return ValueUtil::CreateValueBool16((u8(record, kFlags) & kOption) != 0 ? 1 : 0);
}

Value* TS65ParagraphRule::GetOffset() {
    const uint8_t* record = fRecords.get();
    // The marker must be caught before length sees it, or it would go out as a real distance. Null
    // therefore means either no record or an automatic offset; GetIsAutoOffset tells them apart,
    // giving null for the first and 1 for the second.
    if (record == nullptr || s16(record, kOffset) == kAutoOffset) return nullptr;
    return length(kOffset);
}

Value* TS65ParagraphRule::GetIsAutoOffset() {
    const uint8_t* record = fRecords.get();
    if (record == nullptr) return nullptr;
    return ValueUtil::CreateValueBool16(s16(record, kOffset) == kAutoOffset ? 1 : 0);
}

Value* TS65ParagraphRule::GetLeftIndent() { return length(kLeftIndent); }
Value* TS65ParagraphRule::GetRightIndent() { return length(kRightIndent); }

Value* TS65ParagraphRule::GetStrokeWidth() {
    const uint8_t* record = fRecords.get();
    if (record == nullptr) return nullptr;
    return ValueUtil::CreateValueStrokeWidthEnum((u8(record, kFlags) & kWide) != 0 ? kWideWidth
                                                                                   : kNormalWidth);
}
