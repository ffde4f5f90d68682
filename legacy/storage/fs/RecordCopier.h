#pragma once

#include "HeldChunks.h"
#include "Result.h"

#include <cstdint>
#include <span>
#include <vector>

namespace brkfs {

struct TableHandle;

// Called with the address of one record; nonzero selects it.
using RecordPredicate = int(__cdecl*)(void* record);

// Copies and moves ranges and selections of records between tables (or
// inside one), and deletes selections. A move either completes or leaves both
// tables as they were; a merge of the source's chunks that fails after it is
// the move done, and comes back in `warning`.
class RecordCopier {
public:
    static Result copyRange(TableHandle& source, uint32_t first, uint32_t count, TableHandle& target,
                            uint32_t targetRIX, bool move, Result& warning);
    static Result deleteSelected(TableHandle& handle, RecordPredicate predicate);
    static Result copySelected(TableHandle& source, RecordPredicate predicate, TableHandle& target,
                               uint32_t targetRIX, bool move, Result& warning);

private:
    static Result checkPair(TableHandle& source, TableHandle& target, uint32_t& targetRIX, bool move);
    static Result removeOriginals(TableHandle& source, std::vector<RecordRun> originals, TableHandle& target,
                                  uint32_t at, uint32_t count, HeldChunks& held, Result& warning);
};

}  // namespace brkfs
