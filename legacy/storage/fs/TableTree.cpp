/*
 * Finds the chunks of a table by going from the file header to the directory, from the directory
 * entry to the root, and from a root index to the data chunks. Opening an ordinary table opens a
 * second tree on the directory; that goes no deeper, because the directory's root is in the
 * header. The open must succeed before the other calls are used, since the root and flag pointers
 * are null until then. Structure that does not fit is reported through the cache's damaged().
 */
#include "TableTree.h"

#include "ChunkCache.h"
#include "FSContext.h"

#include <algorithm>

namespace brkfs {

// Also covers an open that failed halfway, since the entry's chunk is noted as soon as it is
// locked. A tree on the directory itself holds no entry chunk and gives nothing back.
TableTree::~TableTree() {
    if (entryChunk_ != 0xFFFF) static_cast<void>(context_.cache.unlock(entryChunk_, entryChanged_));
}

uint32_t TableTree::recordSize() const { return context_.cache.recordSize(tableClass_); }

// The class's own maximum counts only when it is set and fits. If the largest chunk were 1000
// bytes and a record 8, 125 would fit: a maximum of 0 gives 125, 50 gives 50, and 200 gives 125.
// The size is raised to at least 1 to avoid dividing by zero, and the result is at least 1.
uint32_t TableTree::chunkLimit() const {
    const uint32_t size = std::max<uint32_t>(recordSize(), 1);
    const uint32_t byBytes = context_.cache.largestChunk() / size;
    const uint32_t own = context_.classes[tableClass_].maxRecords;
    return std::max<uint32_t>(std::min(own == 0 ? byBytes : own, byBytes), 1);
}

uint16_t TableTree::fillThreshold() const { return context_.classes[tableClass_].fillThreshold; }

void TableTree::setTwoLevel(bool twoLevel) {
    if (twoLevel) {
        *entryFlags_ |= TableDirEntry::RootIsIndex;
    } else {
        *entryFlags_ &= ~TableDirEntry::RootIsIndex;
    }
    entryChanged_ = true;
}

Result TableTree::open() { return tid_ == kDirectory ? openDirectory() : openTable(); }

Result TableTree::openDirectory() {
    tableClass_ = 0;
    root_ = &context_.header.activeRoot;
    // The directory has no entry of its own, so its flags are built here from the class of its
    // root: class 1 means a root index.
    directoryFlags_ = TableDirEntry::InUse | (root_->recordClass == 1 ? TableDirEntry::RootIsIndex : 0);
    entryFlags_ = &directoryFlags_;
    // Directory entries and index records have fixed sizes the code relies on.
    const auto& classes = context_.classes;
    if (classes.size() < 2 || classes[0].recordSize != sizeof(TableDirEntry) ||
        classes[1].recordSize != sizeof(IndexRecord))
        return context_.cache.damaged();
    return checkRecord(*root_, twoLevel() ? 1 : 0);
}

Result TableTree::openTable() {
    if (auto error = openEntry()) return error;
    if (!(dirEntry_->flags & TableDirEntry::InUse)) return FSError::NoSuchTable;
    tableClass_ = dirEntry_->tableClass;
    // The class number is checked against the list before recordSize() looks it up.
    if (tableClass_ < kFixedClassCount || tableClass_ >= context_.classes.size() || recordSize() == 0)
        return context_.cache.damaged();
    root_ = &dirEntry_->root;
    entryFlags_ = &dirEntry_->flags;
    return checkRecord(*root_, twoLevel() ? 1 : tableClass_);
}

// The local directory tree ends with this method, but the chunk lock its locate took does not;
// this object keeps it, and dirEntry_ points into that chunk.
Result TableTree::openEntry() {
    TableTree directory(context_, kDirectory);
    if (auto error = directory.open()) return error;
    uint32_t tables = 0;
    if (auto error = directory.count(tables)) return error;
    // A TID equal to the count has to be stopped here, because locate accepts one past the end.
    if (tid_ >= tables) return FSError::NoSuchTable;
    ChunkSpot spot;
    if (auto error = directory.locate(tid_, spot)) return error;
    // Noted before the next check, so that the destructor gives the lock back if the check fails.
    entryChunk_ = spot.entry;
    if (tid_ - spot.firstRIX >= context_.cache[spot.entry].count) return FSError::IndexTooShort;
    dirEntry_ = reinterpret_cast<TableDirEntry*>(context_.cache.records(spot.entry) +
                                                 (tid_ - spot.firstRIX) * sizeof(TableDirEntry));
    return FSError::None;
}

// The size is worked out in 64 bits so that a large count cannot wrap to a small one. A chunk at
// 4090 with 12 bytes reaches 4102 and fails if the space ends before that. An offset of 0 skips
// the end-of-space test.
Result TableTree::checkRecord(const IndexRecord& record, uint8_t expectedClass) const {
    if (record.recordClass != expectedClass) return context_.cache.damaged();
    const uint64_t bytes = uint64_t{record.count} * context_.cache.recordSize(record.recordClass);
    if (bytes > context_.cache.largestChunk()) return context_.cache.damaged();
    if (record.offset != 0 && record.offset + bytes > context_.header.endOfSpace)
        return context_.cache.damaged();
    return FSError::None;
}

Result TableTree::rootEntry(uint16_t& entry) { return context_.cache.registerChunk(*root_, entry); }

IndexRecord* TableTree::indexRecords(uint16_t entry) {
    return reinterpret_cast<IndexRecord*>(context_.cache.records(entry));
}

Result TableTree::lockIndex(uint16_t& entry) {
    if (auto error = rootEntry(entry)) return error;
    return context_.cache.lock(entry);
}

// A record with flag bit 0 clear must carry the table's own class, so an index cannot refer to a
// further index and the tree stays at two levels.
Result TableTree::child(IndexRecord& record, uint16_t& entry) {
    if (!(record.flags & 1)) {
        if (auto error = checkRecord(record, tableClass_)) return error;
        if (tableClass_ == 1) return context_.cache.damaged();
    }
    return context_.cache.registerChunk(record, entry);
}

// Adds up the counts in the index without loading a data chunk: children of 40, 25 and 30 records
// give 95.
Result TableTree::count(uint32_t& records) {
    records = 0;
    if (!twoLevel()) {
        records = root_->count;
        return FSError::None;
    }
    uint16_t index = 0;
    if (auto error = lockIndex(index)) return error;
    const IndexRecord* children = indexRecords(index);
    for (uint32_t i = 0; i < context_.cache[index].count; ++i) records += children[i].count;
    return context_.cache.unlock(index, false);
}

// A one-chunk table does not have the RIX checked at all, so callers compare it with the chunk's
// count themselves.
Result TableTree::locate(uint32_t rix, ChunkSpot& spot) {
    spot = ChunkSpot{};
    if (!twoLevel()) {
        if (auto error = rootEntry(spot.entry)) return error;
        return context_.cache.lock(spot.entry);
    }
    uint16_t index = 0;
    if (auto error = lockIndex(index)) return error;
    IndexRecord* children = indexRecords(index);
    const uint32_t chunks = context_.cache[index].count;
    // The RIX is in the first chunk whose records reach past it; one past the
    // table's end is in the last. A walk comes here once a chunk, so the
    // search keeps to one compare a chunk.
    uint32_t i = 0;
    uint32_t first = 0;
    // With children of 40, 25 and 30 records, RIX 50 passes the first and stops at slot 1 with
    // first 40. The last chunk is not passed, so RIX 95 stops at slot 2 with first 65.
    for (; i + 1 < chunks && rix >= first + children[i].count; ++i) first += children[i].count;
    Result error = FSError::IndexTooShort;
    // Stopping before the last chunk proves the RIX is inside. In the last one, 95 of 95 is
    // accepted as the end and 96 is not, and an empty index fails as well.
    if (chunks != 0 && (i + 1 < chunks || rix <= first + children[i].count)) {
        spot.firstRIX = first;
        spot.slot = i;
        // The child is locked before its parent lets go, so no write-out can release it between.
        error = child(children[i], spot.entry);
        if (!error) error = context_.cache.lock(spot.entry);
    }
    static_cast<void>(context_.cache.unlock(index, false));
    return error;
}

}  // namespace brkfs
