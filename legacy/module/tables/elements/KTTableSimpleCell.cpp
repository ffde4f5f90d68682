/*
 * Answers a single cell's position, size, border strokes and alignment from its record and stroke
 * ids. The spans are always 1, as KTTableMergeCell carries those of merged cells.
 */
#include "kttables/KTTableSimpleCell.h"

#include "kttables/KTEnumerations.h"
#include "kttables/KTLengths.h"
#include "marvosa/ValueUtil.h"

namespace {

constexpr int32_t kInches = 2;
constexpr uint32_t kStrokeType = 141;

Value* stroke(uint32_t id) {
    // A side without a stroke answers null, not a reference to the marker id.
    if (id == KTCellStrokes::kNoStroke) return nullptr;
    return ValueUtil::CreateValueMVID(id, kStrokeType);
}

}  // namespace

Value* KTTableSimpleCell::GetAlignment() {
    return ValueUtil::CreateValueVerticalAlignmentEnum(kttables::verticalAlignment(fAlignmentCode));
}

Value* KTTableSimpleCell::GetBottomStrokeId() { return stroke(fStrokes.bottom); }

Value* KTTableSimpleCell::GetColumnSpan() { return ValueUtil::CreateValueInteger32(1); }

// Records count from 1 and answers from 0, so stored column 3 becomes 2; rows shift the same way.
Value* KTTableSimpleCell::GetColumnIndex() { return ValueUtil::CreateValueInteger32(fRecord.column() - 1); }

Value* KTTableSimpleCell::GetColumnWidth() {
    // Rounding absorbs small shortfalls, so 4718591 answers 1 inch.
    return ValueUtil::CreateValueLength(kInches, kttables::roundedInches(fRecord.width()));
}

Value* KTTableSimpleCell::GetLeftStrokeId() { return stroke(fStrokes.left); }

Value* KTTableSimpleCell::GetRightStrokeId() { return stroke(fStrokes.right); }

Value* KTTableSimpleCell::GetRowHeight() {
    return ValueUtil::CreateValueLength(kInches, kttables::roundedInches(fRecord.height()));
}

Value* KTTableSimpleCell::GetRowIndex() { return ValueUtil::CreateValueInteger32(fRecord.row() - 1); }

Value* KTTableSimpleCell::GetRowSpan() { return ValueUtil::CreateValueInteger32(1); }

Value* KTTableSimpleCell::GetTopStrokeId() { return stroke(fStrokes.top); }
