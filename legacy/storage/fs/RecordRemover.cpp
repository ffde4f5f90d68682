/*
 * Deletes a range of records from a table and tidies up the chunks that remain. Removal closes the
 * gap in each chunk the range touches and writes the new counts to the index or the root record.
 * Merging then joins underfilled neighbours, and a two-level table left with one chunk or none
 * goes back to one level. A caller can put off the merge and run it later on its own. Either way,
 * handles are refreshed last, after the tree is out of scope.
 */
#include "RecordRemover.h"

#include "ChunkRecords.h"
#include "FSContext.h"
#include "TableHandles.h"
#include "TableTree.h"

#include <algorithm>
#include <cstring>

namespace brkfs {

Result RecordRemover::remove(uint32_t first, uint32_t count, bool mergeAfter) {
    Result error;
    {
        TableTree tree(context_, tid_);
        if (auto openError = tree.open()) return openError;
        uint32_t records = 0;
        if (auto countError = tree.count(records)) return countError;
        // The sum is taken in 64 bits so that it cannot wrap. The range is checked before the
        // empty case, so removing nothing from beyond the end is still an error.
        if (uint64_t{first} + count > records) return FSError::BadArgument;
        if (count == 0) return FSError::None;
        if (tree.twoLevel()) {
            error = removeFromIndex(tree, first, count);
            // Without the merge, emptied chunks keep their index records, with a count of 0.
            if (!error && mergeAfter) error = mergeIndex(tree);
        } else {
            uint16_t root = 0;
            if (!(error = tree.rootEntry(root)) && !(error = context_.cache.lock(root))) {
                ChunkRecords chunk(context_.cache, root);
                chunk.close(first, count);
                tree.root().count = static_cast<uint16_t>(chunk.count());
                static_cast<void>(context_.cache.unlock(root, true));
            }
        }
        tree.markEntryChanged();
    }
    context_.header.state |= TSFileHeader::Changed | TSFileHeader::PageChanged;
    const Result refreshed = TableHandles::refresh(context_, tid_);
    return error ? error : refreshed;
}

Result RecordRemover::merge() {
    Result error;
    {
        TableTree tree(context_, tid_);
        if (auto openError = tree.open()) return openError;
        // A one-level table has a single chunk, so there is nothing to join.
        if (tree.twoLevel()) error = mergeIndex(tree);
        tree.markEntryChanged();
    }
    const Result refreshed = TableHandles::refresh(context_, tid_);
    return error ? error : refreshed;
}

Result RecordRemover::removeFromIndex(TableTree& tree, uint32_t first, uint32_t count) {
    uint16_t index = 0;
    if (auto error = tree.lockIndex(index)) return error;
    IndexRecord* records = tree.indexRecords(index);
    const uint32_t chunks = context_.cache[index].count;
    uint32_t slot = 0;
    uint32_t start = 0;
    while (slot < chunks && first >= start + records[slot].count) start += records[slot++].count;
    uint32_t at = first - start;
    Result error;
    // Takes what it can from each chunk in turn. Removing 700 records from position 150 of five
    // chunks of 200 takes 50, 200, 200, 200 and 50.
    while (count != 0) {
        if (slot >= chunks) {
            error = FSError::IndexTooShort;
            break;
        }
        uint16_t entry = 0;
        if ((error = tree.child(records[slot], entry)) || (error = context_.cache.lock(entry))) break;
        ChunkRecords chunk(context_.cache, entry);
        // The inner minimum keeps the subtraction from going below zero if the offset lies past
        // what the chunk holds.
        const uint32_t taken = std::min(count, chunk.count() - std::min(at, chunk.count()));
        chunk.close(at, taken);
        records[slot].count = static_cast<uint16_t>(chunk.count());
        static_cast<void>(context_.cache.unlock(entry, true));
        count -= taken;
        // Only the first chunk is entered part way; later ones lose records from their start.
        at = 0;
        ++slot;
    }
    // Marked changed even after an error, since chunks before the failing one have already been
    // shortened and their counts updated.
    static_cast<void>(context_.cache.unlock(index, true));
    return error;
}

Result RecordRemover::mergeIndex(TableTree& tree) {
    // A fill threshold of 0 turns joining off, but the index may still collapse below.
    if (tree.fillThreshold() != 0) {
        uint16_t index = 0;
        if (auto error = tree.lockIndex(index)) return error;
        const IndexRecord* records = tree.indexRecords(index);
        const uint32_t threshold = tree.fillThreshold();
        const uint32_t limit = tree.chunkLimit();
        Result error;
        uint32_t slot = 0;
        // The count is read again on each pass because a join removes an index record.
        while (!error && slot + 1 < context_.cache[index].count) {
            const uint32_t a = records[slot].count;
            const uint32_t b = records[slot + 1].count;
            if ((a < threshold || b < threshold) && a + b <= limit) {
                bool joined = false;
                error = joinNeighbours(tree, index, slot, joined);
                // The slot stays put after a join so that the grown chunk can take its next
                // neighbour too. With a threshold of 50 and a limit of 200, chunks of 10, 30 and
                // 150 become 40 and 150, then 190. A pair that was not joined is passed over, or
                // the loop would never end.
                if (joined) continue;
            }
            ++slot;
        }
        static_cast<void>(context_.cache.unlock(index, true));
        if (error) return error;
    }
    collapse(tree);
    return FSError::None;
}

// Appends the second chunk's records to the first and drops the second.
Result RecordRemover::joinNeighbours(TableTree& tree, uint16_t index, uint32_t slot, bool& joined) {
    joined = false;
    IndexRecord* records = tree.indexRecords(index);
    uint16_t front = 0;
    uint16_t back = 0;
    // Each chunk is locked as soon as it is registered, so making room for the
    // second cannot release the first.
    if (auto error = tree.child(records[slot], front)) return error;
    if (auto error = context_.cache.lock(front)) return error;
    Result error = tree.child(records[slot + 1], back);
    if (!error) error = context_.cache.lock(back);
    if (error) {
        static_cast<void>(context_.cache.unlock(front, false));
        return error;
    }
    // Records that a handle holds must stay where they are.
    if (context_.cache[front].locks != 1 || context_.cache[back].locks != 1) {
        static_cast<void>(context_.cache.unlock(back, false));
        static_cast<void>(context_.cache.unlock(front, false));
        return FSError::None;
    }
    ChunkRecords target(context_.cache, front);
    ChunkRecords source(context_.cache, back);
    const uint32_t held = target.count();
    const uint32_t moved = source.count();
    error = target.open(held, moved);
    if (!error) {
        std::memcpy(target.at(held), source.at(0), moved * tree.recordSize());
        records[slot].count = static_cast<uint16_t>(target.count());
    }
    // The back chunk was only read, so it is unlocked as unchanged. It is dropped only once the
    // copy has succeeded; if the front could not grow, both chunks remain in the index.
    static_cast<void>(context_.cache.unlock(back, false));
    static_cast<void>(context_.cache.unlock(front, !error));
    if (error) return error;
    context_.cache.drop(back);
    ChunkRecords(context_.cache, index).close(slot + 1, 1);
    joined = true;
    return FSError::None;
}

// An index of one chunk gives the table that chunk as its root again; an
// empty one gives it a new empty chunk.
void RecordRemover::collapse(TableTree& tree) {
    uint16_t index = 0;
    // A failure here is not reported: the table just stays two-level, which is still a valid form.
    if (tree.rootEntry(index)) return;
    if (context_.cache.lock(index)) return;
    const uint32_t chunks = context_.cache[index].count;
    IndexRecord root{0, tree.tableClass(), 0, 0, 0xFFFF};
    // The record lies inside the index chunk, so it is copied out before that chunk is unlocked
    // and dropped.
    if (chunks == 1) root = tree.indexRecords(index)[0];
    static_cast<void>(context_.cache.unlock(index, false));
    if (chunks > 1) return;
    context_.cache.drop(index);
    tree.root() = root;
    tree.setTwoLevel(false);
}

}  // namespace brkfs
