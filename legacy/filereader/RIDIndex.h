#pragma once

#include "tsreader/ReaderTypes.h"

#include <brkfs/FSApi.h>

#include <cstdint>
#include <unordered_map>

// RID translation for a reader's tables with the answers of the storage
// library's RID2RIX, which reads the table from its first record on every
// call. The first record of a RID wins, as in the library's scan.
//
// The index reads a table only as far as the library's scan would have read
// it for the same question, so a damaged chunk is reached no sooner than it
// was: reaching one marks the whole file, and every later load of a chunk not
// in memory fails, in any table. From the first failed read of the file on,
// the scan's answer depends on which chunks the library still holds, which
// only the library knows, so every question then goes to RID2RIX. So does
// whatever else the index cannot answer as the scan would (a RID it has not
// seen, records too short for a RID); RID2RIX then records its own error on
// the table handle. A found RID is confirmed through the handle, which
// records the success the scan would have recorded.
class RIDIndex {
public:
    // The RIX of the first record of `table` (the handle of table `tid`) that
    // ends with `rid`, or kNoRecord.
    uint32_t find(TID tid, FSTable* table, RID rid);
    // A read of the file failed, or may have: a chunk may have been refused.
    void noteFailedRead() { readFailed_ = true; }

private:
    struct Table {
        std::unordered_map<RID, RIX> first;
        RIX read = 0;        // records before this one are indexed
        bool whole = false;  // every record is indexed
    };

    // Indexes records from where the table's reading stopped up to the first
    // one that ends with `rid`, the end of the table or a record that cannot
    // be read. It reads through the reader's own handle: checking out another
    // would record a result on the file, which the library's scan leaves alone.
    void readUpTo(FSTable* table, Table& indexed, RID rid);

    std::unordered_map<TID, Table> tables_;
    bool readFailed_ = false;
};
