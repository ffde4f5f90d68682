/*
 * Answers RID lookups from one map per table, filled only as far as questions require. A lookup
 * resumes reading where the last one stopped, and what the map cannot settle goes to RID2RIX.
 */
#include "RIDIndex.h"

#include <brkfs/TableHandle.h>

#include <cstring>

namespace {

const brkfs::TableHandle& handleOf(const FSTable* table) {
    return *reinterpret_cast<const brkfs::TableHandle*>(table);
}

}  // namespace

uint32_t RIDIndex::find(TID tid, FSTable* table, RID rid) {
    if (readFailed_ || handleOf(table).recordSize < 4) return RID2RIX(table, rid);
    Table& indexed = tables_[tid];
    auto found = indexed.first.find(rid);
    if (found == indexed.first.end() && !indexed.whole) {
        readUpTo(table, indexed, rid);
        found = indexed.first.find(rid);
    }
    if (found == indexed.first.end()) return RID2RIX(table, rid);
    if (RIX2RID(table, found->second) == rid) return found->second;
    readFailed_ = true;
    return RID2RIX(table, rid);
}

void RIDIndex::readUpTo(FSTable* table, Table& indexed, RID rid) {
    const brkfs::TableHandle& handle = handleOf(table);
    for (; indexed.read < handle.count; ++indexed.read) {
        void* record = nullptr;
        if (FSIxLock(table, indexed.read, &record, nullptr) != 0 || !record) {
            readFailed_ = true;
            return;
        }
        RID at = 0;
        // A record's last four bytes are its RID: with a recordSize of 24 it starts at offset 20.
        std::memcpy(&at, static_cast<const uint8_t*>(record) + handle.recordSize - 4, 4);
        indexed.first.try_emplace(at, indexed.read);
        if (at == rid) {
            // The break skips the loop's own increment; without this one, a match on the last
            // record would leave whole false.
            ++indexed.read;
            break;
        }
    }
    indexed.whole = indexed.read == handle.count;
}
