/*
 * Answers the minimum, maximum and desired percentages of three spacings from the paragraph
 * record. Every getter adds the offset of its part to the base of its spacing and leaves the
 * reading to percent.
 */
#include "tsmodule/TS65JustificationAttributes.h"

#include "RecordFields.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/ParagraphRecord.h"

using namespace paragraph_record;

namespace {
// Each spacing holds its minimum, maximum and desired percent in turn.
constexpr uint32_t kMinimum = 0;
// These are byte steps between 16-bit words, so a spacing takes up six bytes from its base.
constexpr uint32_t kMaximum = 2;
constexpr uint32_t kDesired = 4;
}  // namespace

// Without a record the answer is null, not 0 percent. The word is signed, so a negative spacing
// survives: a stored -5 goes out as -5 on a scale of 100.
Value* TS65JustificationAttributes::percent(uint32_t offset) const {
    const uint8_t* record = fRecords.get();
    if (record == nullptr) return nullptr;
    return ValueUtil::CreateValuePercent(record_fields::s16(record, offset), 100);
}

Value* TS65JustificationAttributes::GetDesiredSpace1() { return percent(kSpacing1 + kDesired); }
Value* TS65JustificationAttributes::GetDesiredSpace2() { return percent(kSpacing2 + kDesired); }
Value* TS65JustificationAttributes::GetDesiredSpace3() { return percent(kSpacing3 + kDesired); }
Value* TS65JustificationAttributes::GetMaximumSpace1() { return percent(kSpacing1 + kMaximum); }
Value* TS65JustificationAttributes::GetMaximumSpace2() { return percent(kSpacing2 + kMaximum); }
Value* TS65JustificationAttributes::GetMaximumSpace3() { return percent(kSpacing3 + kMaximum); }
Value* TS65JustificationAttributes::GetMinimumSpace1() { return percent(kSpacing1 + kMinimum); }
Value* TS65JustificationAttributes::GetMinimumSpace2() { return percent(kSpacing2 + kMinimum); }
Value* TS65JustificationAttributes::GetMinimumSpace3() { return percent(kSpacing3 + kMinimum); }
