#include "HeldChunks.h"

#include "FSContext.h"
#include "TableTree.h"

#include <algorithm>

namespace brkfs {

Result HeldChunks::hold(uint16_t tid, std::span<const RecordRun> runs) {
    // The way to the table's entry, which every step through the table opens again.
    TableTree directory(context_, TableTree::kDirectory);
    if (auto error = directory.open()) return error;
    uint16_t directoryRoot = 0;
    if (auto error = directory.rootEntry(directoryRoot)) return error;
    if (auto error = take(directoryRoot)) return error;
    TableTree tree(context_, tid);
    if (auto error = tree.open()) return error;
    if (auto error = take(tree.entryChunk())) return error;
    uint16_t root = 0;
    if (auto error = tree.rootEntry(root)) return error;
    if (auto error = take(root)) return error;
    if (!tree.twoLevel()) return FSError::None;
    IndexRecord* records = tree.indexRecords(root);
    const uint32_t chunks = context_.cache[root].count;
    uint32_t slot = 0;
    uint32_t start = 0;
    for (const RecordRun& run : runs) {
        if (run.count == 0) continue;
        // The walk RecordRemover takes: from the chunk the run starts in, chunk
        // by chunk until its last record.
        while (slot < chunks && run.first >= start + records[slot].count) start += records[slot++].count;
        uint32_t at = run.first - std::min(run.first, start);
        uint32_t left = run.count;
        for (uint32_t visit = slot; left != 0; ++visit) {
            if (visit >= chunks) return FSError::IndexTooShort;
            uint16_t entry = 0;
            if (auto error = tree.child(records[visit], entry)) return error;
            if (auto error = take(entry)) return error;
            const uint32_t held = records[visit].count;
            left -= std::min(left, held - std::min(at, held));
            at = 0;
        }
    }
    return FSError::None;
}

// Runs in ascending order meet a chunk again only right after it was taken;
// a chunk taken twice anyway is only locked twice.
Result HeldChunks::take(uint16_t entry) {
    if (!entries_.empty() && entries_.back() == entry) return FSError::None;
    if (auto error = context_.cache.lock(entry)) return error;
    entries_.push_back(entry);
    return FSError::None;
}

void HeldChunks::release() {
    for (uint16_t entry : entries_) static_cast<void>(context_.cache.unlock(entry, false));
    entries_.clear();
}

}  // namespace brkfs
