#pragma once

#include "Result.h"

#include <cstdint>

struct FSContext;

namespace brkfs {

// Writes chunks of the write-out list to the disk. A changed chunk never goes
// over its old place: it gets new space and gives the old back, so the saved
// and committed versions stay whole until the next version change.
class ChunkWriter {
public:
    static constexpr uint32_t kEverything = 0xFFFFFFFF;

    explicit ChunkWriter(FSContext& context) : context_(context) {}

    // Writes chunks from the head of the list until that many bytes of memory
    // are released; gives the last failure.
    Result writeOut(uint32_t bytes);
    Result writeChunk(uint16_t entry);
    // Writes out and releases what can go of the children of every index
    // chunk, locked or not; for a cache that is full.
    void releaseChildren();

private:
    Result writeChildren(uint16_t entry, bool skipFailures = false);
    Result writeRecords(uint16_t entry);

    FSContext& context_;
};

}  // namespace brkfs
