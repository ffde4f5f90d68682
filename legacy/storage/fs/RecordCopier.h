#pragma once

#include "Result.h"

#include <cstdint>
#include <vector>

namespace brkfs {

struct TableHandle;

// Called with the address of one record; nonzero selects it.
using RecordPredicate = int(__cdecl*)(void* record);

// Copies and moves ranges and selections of records between tables (or
// inside one), and deletes selections.
class RecordCopier {
public:
    static Result copyRange(TableHandle& source, uint32_t first, uint32_t count, TableHandle& target,
                            uint32_t targetRIX, bool move);
    static Result deleteSelected(TableHandle& handle, RecordPredicate predicate);
    static Result copySelected(TableHandle& source, RecordPredicate predicate, TableHandle& target,
                               uint32_t targetRIX, bool move);

private:
    static Result checkPair(TableHandle& source, TableHandle& target, uint32_t& targetRIX, bool move);
    static Result removeSelected(TableHandle& source, const std::vector<uint32_t>& selected,
                                 TableHandle& target, uint32_t at, uint32_t count);
};

}  // namespace brkfs
