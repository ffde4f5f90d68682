/*
 * Answers where a merged cell starts and how far it spans, passing the planned indices and spans
 * on unchanged.
 */
#include "kttables/KTTableMergeCell.h"

#include "marvosa/ValueUtil.h"

Value* KTTableMergeCell::GetColumnIndex() { return ValueUtil::CreateValueInteger32(fCell.columnIndex); }

Value* KTTableMergeCell::GetRowIndex() { return ValueUtil::CreateValueInteger32(fCell.rowIndex); }

Value* KTTableMergeCell::GetRowSpan() { return ValueUtil::CreateValueInteger32(fCell.rowSpan); }

Value* KTTableMergeCell::GetColumnSpan() { return ValueUtil::CreateValueInteger32(fCell.columnSpan); }
