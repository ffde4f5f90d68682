#pragma once

#include "Result.h"

#include <cstdint>
#include <span>
#include <vector>

struct FSContext;

namespace brkfs {

// Records first..first + count - 1 of a table.
struct RecordRun {
    uint32_t first = 0;
    uint32_t count = 0;
};

// The chunks a change will go through, loaded and locked before it starts, so
// that neither a full cache nor an unreadable chunk can stop it half done:
// locked chunks are never written out and let go to make room.
class HeldChunks {
public:
    explicit HeldChunks(FSContext& context) : context_(context) {}
    ~HeldChunks() { release(); }
    HeldChunks(const HeldChunks&) = delete;
    HeldChunks& operator=(const HeldChunks&) = delete;

    // Holds the table's root chunk and, in a two-level table, every chunk a
    // removal of the runs (ascending, apart) walks through, empty ones too.
    Result hold(uint16_t tid, std::span<const RecordRun> runs);
    void release();

private:
    Result take(uint16_t entry);

    FSContext& context_;
    std::vector<uint16_t> entries_;
};

}  // namespace brkfs
