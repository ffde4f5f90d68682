#pragma once

#include "IndexRecord.h"
#include "Result.h"
#include "TableDirEntry.h"

#include <cstdint>

struct FSContext;

namespace brkfs {

// Where a record lives: its chunk (locked for the caller) and the chunk's place.
struct ChunkSpot {
    uint16_t entry = 0xFFFF;
    uint32_t firstRIX = 0;
    uint32_t slot = 0;  // the chunk's place in the index; 0 in a one-chunk table
};

// One table as a tree of chunks: a root chunk of records, or a root index
// chunk whose records refer to the data chunks in RIX order. The table
// directory is such a table too, rooted in the file header. While open, a
// table's directory entry stays locked, so its root record can be read and
// changed in place.
class TableTree {
public:
    static constexpr uint16_t kDirectory = 0xFFFF;
    static constexpr uint32_t kNoRIX = 0xFFFFFFFF;

    TableTree(FSContext& context, uint16_t tid) : context_(context), tid_(tid) {}
    ~TableTree();
    TableTree(const TableTree&) = delete;
    TableTree& operator=(const TableTree&) = delete;

    // Finds and checks the table's entry; 0x5022 when it is not in use.
    Result open();
    // Locks the table's directory entry, used or not.
    Result openEntry();

    uint8_t tableClass() const { return tableClass_; }
    uint32_t recordSize() const;
    // The most records one chunk of this table may hold.
    uint32_t chunkLimit() const;
    uint16_t fillThreshold() const;
    bool twoLevel() const { return (*entryFlags_ & TableDirEntry::RootIsIndex) != 0; }
    IndexRecord& root() { return *root_; }
    TableDirEntry* entry() { return dirEntry_; }
    // The locked directory chunk holding a table's entry.
    uint16_t entryChunk() const { return entryChunk_; }
    void setTwoLevel(bool twoLevel);
    void markEntryChanged() { entryChanged_ = true; }

    // The root chunk, registered (not locked).
    Result rootEntry(uint16_t& entry);
    Result count(uint32_t& records);
    // Locks the root index chunk of a two-level table; the caller unlocks it.
    Result lockIndex(uint16_t& entry);
    IndexRecord* indexRecords(uint16_t entry);
    // The data chunk of an index record, registered after checking the record.
    Result child(IndexRecord& record, uint16_t& entry);
    // Locks the chunk that holds the RIX (a RIX equal to the count: the last chunk).
    Result locate(uint32_t rix, ChunkSpot& spot);

private:
    Result checkRecord(const IndexRecord& record, uint8_t expectedClass) const;
    Result openDirectory();
    Result openTable();

    FSContext& context_;
    uint16_t tid_;
    uint8_t tableClass_ = 0;
    IndexRecord* root_ = nullptr;
    uint8_t* entryFlags_ = nullptr;
    TableDirEntry* dirEntry_ = nullptr;
    uint8_t directoryFlags_ = 0;
    uint16_t entryChunk_ = 0xFFFF;  // the locked directory chunk holding the entry
    bool entryChanged_ = false;
};

}  // namespace brkfs
