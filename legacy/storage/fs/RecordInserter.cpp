/*
 * Opens a gap of records at a given position in a table. It validates the request, then works on
 * the root chunk of a one-level table or on the index of a two-level one, where it grows a chunk,
 * adds chunks or splits one. The counts in the index records, or in the root record, must match
 * what the chunks hold, so each step that resizes a chunk writes its new count back. Chunks stay
 * locked while in use, and handles are refreshed once the tree is out of scope.
 */
#include "RecordInserter.h"

#include "ChunkRecords.h"
#include "FSContext.h"
#include "TableHandles.h"
#include "TableTree.h"

#include <cstring>

namespace brkfs {

Result RecordInserter::insert(uint32_t rix, uint32_t count, bool onePiece) {
    Result error;
    {
        TableTree tree(context_, tid_);
        if (auto openError = tree.open()) return openError;
        // A request for one piece is refused before anything changes. Below this limit it does end
        // up in a single chunk, since even the path that adds chunks then makes just one.
        if (onePiece && count > tree.chunkLimit()) return FSError::NotInOnePiece;
        uint32_t records = 0;
        if (auto countError = tree.count(records)) return countError;
        if (rix > records) return FSError::RIXOutOfRange;
        // The sum is taken in 64 bits, so a huge count cannot wrap round and pass.
        if (uint64_t{records} + count > 0xFFFFFFFE) return FSError::ChunkTooLarge;
        error = tree.twoLevel() ? insertIntoIndex(tree, rix, count) : insertIntoRoot(tree, rix, count);
        tree.markEntryChanged();
    }
    // This runs after a failed insert too, because the table may already have become two-level or
    // had a chunk split by then.
    context_.header.state |= TSFileHeader::Changed | TSFileHeader::PageChanged;
    if (tid_ == TableTree::kDirectory) return error;
    const Result refreshed = TableHandles::refresh(context_, tid_);
    return error ? error : refreshed;
}

Result RecordInserter::insertIntoRoot(TableTree& tree, uint32_t rix, uint32_t count) {
    uint16_t root = 0;
    if (auto error = tree.rootEntry(root)) return error;
    if (auto error = context_.cache.lock(root)) return error;
    ChunkRecords chunk(context_.cache, root);
    // When the records fit, the table stays one-level and the root record takes the chunk's new
    // count. Otherwise the root chunk stays locked while the index is made, so making room for the
    // index cannot release it.
    if (chunk.count() + count <= tree.chunkLimit()) {
        const Result error = chunk.open(rix, count);
        tree.root().count = static_cast<uint16_t>(chunk.count());
        static_cast<void>(context_.cache.unlock(root, !error));
        return error;
    }
    Result error = makeTwoLevel(tree);
    // Unlocked as unchanged: going two-level moves the record that describes this chunk, not the
    // records in it.
    static_cast<void>(context_.cache.unlock(root, false));
    if (error) return error;
    return insertIntoIndex(tree, rix, count);
}

Result RecordInserter::makeTwoLevel(TableTree& tree) {
    uint16_t index = 0;
    if (auto error = context_.cache.newChunk(1, index)) return error;
    if (auto error = context_.cache.reserve(index, 1)) {
        context_.cache.drop(index);
        return error;
    }
    // The old root record must be copied into the index before the root is overwritten, or the
    // table would lose its only reference to its data. Until this point a failure leaves the table
    // one-level.
    tree.indexRecords(index)[0] = tree.root();
    context_.cache[index].count = 1;
    tree.root() = IndexRecord{1, 1, 1, 0, index};
    tree.setTwoLevel(true);
    return context_.cache.unlock(index, true);
}

Result RecordInserter::insertIntoIndex(TableTree& tree, uint32_t rix, uint32_t count) {
    uint16_t index = 0;
    if (auto error = tree.lockIndex(index)) return error;
    const IndexRecord* records = tree.indexRecords(index);
    const uint32_t chunks = context_.cache[index].count;
    const uint32_t limit = tree.chunkLimit();
    Result error;
    if (chunks == 0) {
        error = addChunks(tree, index, 0, count);
    } else {
        uint32_t slot = 0;
        uint32_t first = 0;
        while (slot + 1 < chunks && rix >= first + records[slot].count) first += records[slot++].count;
        // The walk stops at the last chunk, so an insert at the very end gets an offset equal to
        // that chunk's count. On a boundary it picks the later chunk: with two chunks of 200,
        // position 200 gives slot 1, offset 0.
        const uint32_t at = rix - first;
        const uint32_t held = records[slot].count;
        // At a boundary the end of the previous chunk is tried first, as growing there moves none
        // of this chunk's records.
        if (at == 0 && slot > 0 && records[slot - 1].count + count <= limit) {
            error = growChunk(tree, index, slot - 1, records[slot - 1].count, count);
        } else if (held + count <= limit) {
            error = growChunk(tree, index, slot, at, count);
        } else if (at == 0 || at == held) {
            error = addChunks(tree, index, at == 0 ? slot : slot + 1, count);
        } else if (!(error = split(tree, index, slot, at))) {
            // After a split the new records can go at the end of the front part, at the start of
            // the back part, or in chunks between the two. With a limit of 200, inserting 100 at
            // offset 150 of a full chunk fails the first test (250) and passes the second (50 +
            // 100 = 150).
            if (at + count <= limit) {
                error = growChunk(tree, index, slot, at, count);
            } else if (held - at + count <= limit) {
                error = growChunk(tree, index, slot + 1, 0, count);
            } else {
                error = addChunks(tree, index, slot + 1, count);
            }
        }
    }
    static_cast<void>(context_.cache.unlock(index, true));
    return error;
}

Result RecordInserter::growChunk(TableTree& tree, uint16_t index, uint32_t slot, uint32_t at,
                                 uint32_t count) {
    IndexRecord& record = tree.indexRecords(index)[slot];
    uint16_t entry = 0;
    if (auto error = tree.child(record, entry)) return error;
    if (auto error = context_.cache.lock(entry)) return error;
    ChunkRecords chunk(context_.cache, entry);
    const Result error = chunk.open(at, count);
    // The count is read back from the chunk, not added up, so the index agrees with it even when
    // opening the gap failed.
    record.count = static_cast<uint16_t>(chunk.count());
    static_cast<void>(context_.cache.unlock(entry, !error));
    return error;
}

Result RecordInserter::addChunks(TableTree& tree, uint16_t index, uint32_t slot, uint32_t count) {
    const uint32_t limit = tree.chunkLimit();
    // Both divisions round up, which spreads the records evenly instead of leaving a small last
    // chunk. With a limit of 200, 401 records need 3 chunks of 134, 134 and 133.
    const uint32_t chunks = (count - 1) / limit + 1;
    const uint32_t each = (count - 1) / chunks + 1;
    // All index slots are opened before any chunk is made, so a full index fails here with nothing
    // to undo.
    if (auto error = ChunkRecords(context_.cache, index).open(slot, chunks)) return error;
    // Each new chunk is entered in the index as soon as it exists, so a cache
    // that fills up during a large insert can write it out and let it go.
    for (uint32_t i = 0; i < chunks; ++i) {
        uint16_t entry = 0;
        Result error = context_.cache.newChunk(tree.tableClass(), entry);
        if (!error) {
            error = ChunkRecords(context_.cache, entry).open(0, i + 1 == chunks ? count - each * i : each);
            tree.indexRecords(index)[slot + i] =
                IndexRecord{1, tree.tableClass(), context_.cache[entry].count, 0, entry};
            static_cast<void>(context_.cache.unlock(entry, true));
        }
        if (!error) continue;
        // A failure leaves the table as it was.
        for (uint32_t made = 0; made <= i; ++made) {
            const IndexRecord& record = tree.indexRecords(index)[slot + made];
            // The slot that failed is dropped only if its chunk was made and entered; if making
            // the chunk failed, its index record is still zeroed and has nothing to drop.
            if (made < i || (record.flags & 1)) context_.cache.dropRecord(record);
        }
        ChunkRecords(context_.cache, index).close(slot, chunks);
        return error;
    }
    return FSError::None;
}

Result RecordInserter::split(TableTree& tree, uint16_t index, uint32_t slot, uint32_t at) {
    uint16_t entry = 0;
    if (auto error = tree.child(tree.indexRecords(index)[slot], entry)) return error;
    if (auto error = context_.cache.lock(entry)) return error;
    ChunkRecords front(context_.cache, entry);
    const uint32_t moved = front.count() - at;
    uint16_t back = 0;
    Result error = context_.cache.newChunk(tree.tableClass(), back);
    if (!error) {
        ChunkRecords tail(context_.cache, back);
        error = tail.open(0, moved);
        // The tail and its index slot are both secured before any record moves, so a failure up to
        // here only has to drop the new chunk and the front keeps all its records.
        if (!error) error = ChunkRecords(context_.cache, index).open(slot + 1, 1);
        static_cast<void>(context_.cache.unlock(back, true));
        if (error) {
            context_.cache.drop(back);
        } else {
            std::memcpy(tail.at(0), front.at(at), moved * tree.recordSize());
            // The front gives up its tail only after the copy. Splitting 200 records at 150 copies
            // 50 and leaves 150.
            front.close(at, moved);
            tree.indexRecords(index)[slot + 1] =
                IndexRecord{1, tree.tableClass(), context_.cache[back].count, 0, back};
            tree.indexRecords(index)[slot].count = static_cast<uint16_t>(front.count());
        }
    }
    static_cast<void>(context_.cache.unlock(entry, !error));
    return error;
}

}  // namespace brkfs
