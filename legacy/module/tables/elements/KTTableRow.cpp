/*
 * Answers a row's index, its height in inches and a flag that is always 1.
 */
#include "kttables/KTTableRow.h"

#include "kttables/KTLengths.h"
#include "marvosa/ValueUtil.h"

namespace {

constexpr int32_t kInches = 2;

}  // namespace

// The index is passed on as given, already counted from 0.
Value* KTTableRow::GetRowIndex() { return ValueUtil::CreateValueInteger32(fIndex); }

Value* KTTableRow::GetRowHeight() {
    return ValueUtil::CreateValueLength(kInches, kttables::roundedInches(fHeight));
}

Value* KTTableRow::GetRowFlag() { return ValueUtil::CreateValueBool16(1); }
