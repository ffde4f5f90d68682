/*
 * Answers a table's row and column counts, with null standing for a count of 0.
 */
#include "kttables/KTTable.h"

#include "marvosa/ValueUtil.h"

namespace {

Value* count(uint32_t value) {
    if (value == 0) return nullptr;
    return ValueUtil::CreateValueInteger32(static_cast<int32_t>(value));
}

}  // namespace

Value* KTTable::GetNumberOfColumns() { return count(fColumns); }

Value* KTTable::GetNumberOfRows() { return count(fRows); }
