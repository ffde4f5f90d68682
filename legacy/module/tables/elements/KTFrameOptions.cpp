/*
 * Answers a frame's insets in inches and its vertical alignment. Two stored extras supply the four
 * insets, so opposite sides always match: a row extra of 589824 gives 0.125 both left and right.
 */
#include "kttables/KTFrameOptions.h"

#include "kttables/KTEnumerations.h"
#include "kttables/KTLengths.h"
#include "marvosa/ValueUtil.h"

namespace {

constexpr int32_t kInches = 2;

Value* inset(uint32_t length) { return ValueUtil::CreateValueLength(kInches, kttables::inches(length)); }

}  // namespace

// The column extra insets top and bottom, the row extra left and right.
Value* KTFrameOptions::GetBottomInset() { return inset(fColumnExtra); }

Value* KTFrameOptions::GetLeftInset() { return inset(fRowExtra); }

Value* KTFrameOptions::GetRightInset() { return inset(fRowExtra); }

Value* KTFrameOptions::GetTopInset() { return inset(fColumnExtra); }

Value* KTFrameOptions::GetVerticalAlignment() {
    return ValueUtil::CreateValueVerticalAlignmentEnum(kttables::verticalAlignment(fAlignmentCode));
}
