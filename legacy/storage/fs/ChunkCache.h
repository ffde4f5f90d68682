#pragma once

#include "ChunkEntry.h"
#include "IndexRecord.h"
#include "Result.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

struct FSContext;

namespace brkfs {

// The chunks of an open storage file that the session has followed an index
// record to, their records in memory, their locks and the write-out list of
// chunks that must reach the disk (changed chunks and index chunks, each
// parent behind its children).
class ChunkCache {
public:
    static constexpr uint16_t kGrowth = 16;
    static constexpr uint16_t kMaxEntries = 3276;

    explicit ChunkCache(FSContext& context) : context_(context) {}

    // The entry an index record refers to, taking a free one when it has none.
    Result registerChunk(IndexRecord& record, uint16_t& entry);
    // A new chunk of no stored records, loaded, changed and locked once.
    Result newChunk(uint8_t recordClass, uint16_t& entry);
    // Gives the parent's record the written state of the chunk and frees its entry.
    void releaseInto(uint16_t entry, IndexRecord& record);
    // Forgets a chunk that left its table, giving back its file space.
    void drop(uint16_t entry);
    void dropRecord(const IndexRecord& record);

    Result lock(uint16_t entry);
    Result unlock(uint16_t entry, bool changed);
    // Makes room in a locked chunk for this many records.
    Result reserve(uint16_t entry, uint32_t count);
    void markChanged(uint16_t entry);

    uint8_t* records(uint16_t entry) { return entries_[entry].memory.get(); }
    ChunkEntry& operator[](uint16_t entry) { return entries_[entry]; }
    uint16_t size() const { return static_cast<uint16_t>(entries_.size()); }
    bool valid(uint16_t entry) const {
        return entry < entries_.size() && entries_[entry].has(ChunkEntry::InUse);
    }

    // The write-out list, oldest first.
    uint16_t head() const { return head_; }
    void unlist(uint16_t entry);
    void listAtTail(uint16_t entry);
    // Takes a written chunk off the budget.
    void settle(uint16_t entry);

    // A chunk that cannot be read marks the file fatally damaged.
    Result damaged();
    uint32_t recordSize(uint8_t recordClass) const;
    // The largest chunk in bytes; a damaged header cannot raise it.
    uint32_t largestChunk() const;
    void clear();

private:
    Result takeFree(uint16_t& entry);
    Result load(uint16_t entry);
    Result chargeFor(uint32_t bytes);
    uint32_t roundedBytes(uint8_t recordClass, uint32_t count) const;
    void free(uint16_t entry);
    std::unique_ptr<uint8_t[]> takeMemory(uint32_t capacity);
    void giveBack(std::unique_ptr<uint8_t[]> memory, uint32_t capacity);

    void forgetClean(uint16_t entry);

    static constexpr size_t kSpareBlocks = 4;
    // Clean chunks stand in for memory the system may take back; beyond this
    // (or the budget, when larger) the oldest are dropped and read again when needed.
    static constexpr uint32_t kCleanMemoryKept = 4 << 20;

    FSContext& context_;
    std::vector<ChunkEntry> entries_;
    // No entry below this one is free: a walk through a large table registers
    // a chunk at a time and must not search all it has registered each time.
    uint16_t firstFree_ = 0;
    uint16_t head_ = ChunkEntry::kNone;
    uint16_t tail_ = ChunkEntry::kNone;
    std::vector<std::pair<uint32_t, std::unique_ptr<uint8_t[]>>> spares_;
    std::deque<uint16_t> clean_;  // discardable chunks, oldest first (may hold stale entries)
    uint32_t cleanBytes_ = 0;
};

}  // namespace brkfs
