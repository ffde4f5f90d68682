#pragma once

#include "Result.h"

#include <cstdint>

struct FSContext;

namespace brkfs {

class TableTree;

// Makes room for new, zeroed records in a table: in a chunk that can take
// them, else in new chunks, splitting the chunk the insert falls inside. A
// one-chunk table that overflows becomes two-level first.
class RecordInserter {
public:
    RecordInserter(FSContext& context, uint16_t tid) : context_(context), tid_(tid) {}

    // A RIX equal to the record count inserts at the end.
    Result insert(uint32_t rix, uint32_t count, bool onePiece);

private:
    Result insertIntoRoot(TableTree& tree, uint32_t rix, uint32_t count);
    Result makeTwoLevel(TableTree& tree);
    Result insertIntoIndex(TableTree& tree, uint32_t rix, uint32_t count);
    Result growChunk(TableTree& tree, uint16_t index, uint32_t slot, uint32_t at, uint32_t count);
    Result addChunks(TableTree& tree, uint16_t index, uint32_t slot, uint32_t count);
    Result split(TableTree& tree, uint16_t index, uint32_t slot, uint32_t at);

    FSContext& context_;
    uint16_t tid_;
};

}  // namespace brkfs
