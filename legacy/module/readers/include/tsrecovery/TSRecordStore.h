#pragma once

#include "tsreader/ReaderTypes.h"

#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

// What the recovery reader has learnt about one document: table information,
// tables and records that failed, RID/RIX pairs, tables by class, and patched
// records. It only grows: marks stay (except for a TID that becomes a
// synthetic table), and the first patch of a record stays.
class TSRecordStore {
public:
    // Records of equal size from `first` to `last`, both included.
    struct PatchedRange {
        RIX first = 0;
        RIX last = 0;
        std::vector<uint8_t> bytes;
    };
    struct Cut {
        uint32_t reported = 0;  // the count before the first cut
        uint32_t kept = 0;
    };

    const TableInfo* info(TID tid) const;
    // Keeps what is there and returns false; otherwise stores the table and
    // indexes it by class when its class is indexed.
    bool storeInfo(TID tid, const TableInfo& info);
    void setCount(TID tid, uint32_t count);
    // Lowers the stored count and remembers what the table reported before.
    void cut(TID tid, uint32_t count);
    const std::map<TID, Cut>& cuts() const { return cuts_; }

    bool isTableBad(TID tid) const { return badTables_.count(tid) != 0; }
    bool isRIDBad(TID tid, RID rid) const { return badRIDs_.count({tid, rid}) != 0; }
    bool isRIXBad(TID tid, RIX rix) const { return badRIXs_.count({tid, rix}) != 0; }
    void markTableBad(TID tid) { badTables_.insert(tid); }
    void markRIDBad(TID tid, RID rid) { badRIDs_.insert({tid, rid}); }
    void markRIXBad(TID tid, RIX rix) { badRIXs_.insert({tid, rix}); }
    void clearMarks(TID tid);

    // Not added when the table already has a pair of that RID.
    void addPair(TID tid, RID rid, RIX rix);
    // The first pair stored of the RID, or of the RIX.
    bool rixOf(TID tid, RID rid, RIX& rix) const;
    bool ridOf(TID tid, RIX rix, RID& rid) const;

    // The first table stored of an indexed class.
    bool firstTableOfClass(uint8_t tableClass, TID& tid) const;

    bool isPatched(TID tid, RIX first, RIX last) const;
    // `bytes` holds (last - first + 1) records of equal size.
    void addPatch(TID tid, RIX first, RIX last, std::vector<uint8_t> bytes);
    // Copies one patched record; false when no range holds it.
    bool copyPatched(TID tid, RIX rix, uint8_t* record) const;
    // The patched intervals within [first, last], clipped to it, in RIX order.
    std::vector<std::pair<RIX, RIX>> patchedWithin(TID tid, RIX first, RIX last) const;
    // Copies a clipped interval from the first range that overlaps it, only
    // when that range holds all of it.
    bool copyPatched(TID tid, RIX first, RIX last, uint8_t* records) const;
    const std::map<TID, std::vector<PatchedRange>>& patches() const { return patches_; }

private:
    const PatchedRange* firstOverlapping(TID tid, RIX first, RIX last) const;

    std::map<TID, TableInfo> tables_;
    std::map<TID, Cut> cuts_;
    std::set<std::pair<TID, RID>> badRIDs_;
    std::set<std::pair<TID, RIX>> badRIXs_;
    std::set<TID> badTables_;
    // Hashed both ways because the validators translate every reference of
    // tables with tens of thousands of records; each side keeps its first pair.
    struct Pairs {
        std::unordered_map<RID, RIX> byRID;
        std::unordered_map<RIX, RID> byRIX;
    };
    std::map<TID, Pairs> pairs_;
    std::multimap<uint8_t, TID> byClass_;
    std::map<TID, std::vector<PatchedRange>> patches_;
};
