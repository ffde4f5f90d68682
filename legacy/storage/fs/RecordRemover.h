#pragma once

#include "Result.h"

#include <cstdint>

struct FSContext;

namespace brkfs {

class TableTree;

// Takes records out of a table and merges neighbouring chunks that fell below
// the class's fill threshold, so a shrinking table returns to one chunk.
class RecordRemover {
public:
    RecordRemover(FSContext& context, uint16_t tid) : context_(context), tid_(tid) {}

    Result remove(uint32_t first, uint32_t count, bool merge = true);
    Result merge();

private:
    Result removeFromIndex(TableTree& tree, uint32_t first, uint32_t count);
    Result mergeIndex(TableTree& tree);
    Result joinNeighbours(TableTree& tree, uint16_t index, uint32_t slot, bool& joined);
    void collapse(TableTree& tree);

    FSContext& context_;
    uint16_t tid_;
};

}  // namespace brkfs
