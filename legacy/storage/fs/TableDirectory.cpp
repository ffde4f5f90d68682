/*
 * Manages the table directory of a storage file, where an entry's position is the table's TID.
 * make takes a position from firstUnused and fills in the entry; destroy gives up the table's
 * chunks and blanks the entry without removing it, so the TIDs behind it stay valid and the
 * position can be used again. Both mark the header as changed.
 */
#include "TableDirectory.h"

#include "ChunkCache.h"
#include "FSContext.h"
#include "RecordInserter.h"
#include "TableHandles.h"
#include "TableTree.h"

namespace brkfs {

// Counts directory entries, used or not, so the result bounds the TIDs rather than telling how
// many tables exist.
Result TableDirectory::count(uint32_t& tables) {
    TableTree directory(context_, TableTree::kDirectory);
    if (auto error = directory.open()) return error;
    return directory.count(tables);
}

Result TableDirectory::tableClass(uint16_t tid, uint8_t& tableClass) {
    tableClass = 0;
    TableTree tree(context_, tid);
    if (auto error = tree.open()) return error;
    tableClass = tree.tableClass();
    return FSError::None;
}

// With three entries of which entry 1 is unused, the result is 1; with all three in use, a fourth
// is appended and the result is 3. The InUse flag is not set here but by make.
Result TableDirectory::firstUnused(uint16_t& tid) {
    uint32_t tables = 0;
    if (auto error = count(tables)) return error;
    for (uint32_t candidate = 0; candidate < tables && candidate < 0xFFFF; ++candidate) {
        TableTree tree(context_, static_cast<uint16_t>(candidate));
        if (auto error = tree.openEntry()) return error;
        if (tree.entry()->flags & TableDirEntry::InUse) continue;
        tid = static_cast<uint16_t>(candidate);
        return FSError::None;
    }
    // 0xFFFF stands for no table, so the highest TID is 0xFFFE.
    if (tables >= 0xFFFF) return FSError::ChunkTooLarge;
    if (auto error = RecordInserter(context_, TableTree::kDirectory).insert(tables, 1, false)) return error;
    tid = static_cast<uint16_t>(tables);
    return FSError::None;
}

Result TableDirectory::make(uint8_t tableClass, uint16_t& tid) {
    // Stays 0xFFFF for the caller on every failure below.
    tid = 0xFFFF;
    if (tableClass < kFixedClassCount || tableClass >= context_.classes.size() ||
        context_.classes[tableClass].recordSize == 0)
        return FSError::WrongClass;
    uint16_t made = 0;
    if (auto error = firstUnused(made)) return error;
    {
        TableTree tree(context_, made);
        if (auto error = tree.openEntry()) return error;
        TableDirEntry& entry = *tree.entry();
        entry = TableDirEntry{};
        entry.root.recordClass = tableClass;
        entry.flags = TableDirEntry::InUse;
        entry.tableClass = tableClass;
        tree.markEntryChanged();
    }
    // The first table made while the file has no root table becomes it, and destroy refuses that
    // one from then on.
    if (context_.header.rootTID == 0xFFFF) context_.header.rootTID = made;
    context_.header.state |= TSFileHeader::Changed | TSFileHeader::PageChanged;
    tid = made;
    return FSError::None;
}

Result TableDirectory::destroy(uint16_t tid) {
    if (tid == context_.header.rootTID) return FSError::RootTable;
    if (TableHandles::checkedOut(context_, tid)) return FSError::TableCheckedOut;
    TableTree tree(context_, tid);
    if (auto error = tree.open()) return error;
    ChunkCache& cache = context_.cache;
    // The index chunk lists the data chunks, so it has to be read and its records dropped before
    // the root, which names the index itself, is dropped.
    if (tree.twoLevel()) {
        uint16_t index = 0;
        if (auto error = tree.lockIndex(index)) return error;
        IndexRecord* records = tree.indexRecords(index);
        for (uint32_t i = 0; i < cache[index].count; ++i) {
            // Records of a damaged index are not followed; their space is only left unused.
            if ((records[i].flags & 1) || records[i].recordClass == tree.tableClass())
                cache.dropRecord(records[i]);
        }
        // The lock is released before the root record is dropped below.
        static_cast<void>(cache.unlock(index, false));
    }
    cache.dropRecord(tree.root());
    *tree.entry() = TableDirEntry{};
    tree.markEntryChanged();
    context_.header.state |= TSFileHeader::Changed | TSFileHeader::PageChanged;
    return FSError::None;
}

}  // namespace brkfs
