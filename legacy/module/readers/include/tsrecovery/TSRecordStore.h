#pragma once

#include "tsmodule/ModuleContainers.h"
#include "tsreader/ReaderTypes.h"
#include "tsrecovery/RecordBytes.h"

#include <cstdint>
#include <optional>
#include <utility>

// What the recovery reader has learnt about one document: table information,
// tables and records that failed, RID/RIX pairs, tables by class, and patched
// records. It only grows: marks stay (except for a TID that becomes a
// synthetic table), and the first patch of a record stays. Everything it keeps
// is module memory; a change that fails for want of it (FailedAllocation)
// leaves the store as it was.
class TSRecordStore {
public:
    // Records of equal size from `first` to `last`, both included.
    struct PatchedRange {
        RIX first = 0;
        RIX last = 0;
        RecordBytes bytes;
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
    const tsmodule::ModuleMap<TID, Cut>& cuts() const { return cuts_; }

    bool isTableBad(TID tid) const { return badTables_.count(tid) != 0; }
    bool isRIDBad(TID tid, RID rid) const { return badRIDs_.count({tid, rid}) != 0; }
    bool isRIXBad(TID tid, RIX rix) const { return badRIXs_.count({tid, rix}) != 0; }
    void markTableBad(TID tid) { badTables_.insert(tid); }
    void markRIDBad(TID tid, RID rid) { badRIDs_.insert({tid, rid}); }
    void markRIXBad(TID tid, RIX rix) { badRIXs_.insert({tid, rix}); }
    // A record whose RID could not be had: it may still be read.
    bool isRIXWithoutRID(TID tid, RIX rix) const { return ridlessRIXs_.count({tid, rix}) != 0; }
    void markRIXWithoutRID(TID tid, RIX rix) { ridlessRIXs_.insert({tid, rix}); }
    void clearMarks(TID tid);

    // Not added when the table already has a pair of that RID. The pair goes
    // into both indexes or into neither.
    void addPair(TID tid, RID rid, RIX rix);
    // The first pair stored of the RID, or of the RIX.
    bool rixOf(TID tid, RID rid, RIX& rix) const;
    bool ridOf(TID tid, RIX rix, RID& rid) const;

    // The first table stored of an indexed class.
    bool firstTableOfClass(uint8_t tableClass, TID& tid) const;

    bool isPatched(TID tid, RIX first, RIX last) const;
    // `bytes` holds (last - first + 1) records of equal size. A `rid` is the
    // RID the record at `first` carries, paired with it as addPair does; the
    // patch and the pair are added together or not at all.
    void addPatch(TID tid, RIX first, RIX last, RecordBytes bytes, std::optional<RID> rid = std::nullopt);
    // Copies one patched record; false when no range holds it.
    bool copyPatched(TID tid, RIX rix, uint8_t* record) const;
    // The patched intervals within [first, last], clipped to it, in RIX order.
    tsmodule::ModuleVector<std::pair<RIX, RIX>> patchedWithin(TID tid, RIX first, RIX last) const;
    // Copies a clipped interval from the first range that overlaps it, only
    // when that range holds all of it.
    bool copyPatched(TID tid, RIX first, RIX last, uint8_t* records) const;
    const tsmodule::ModuleMap<TID, tsmodule::ModuleVector<PatchedRange>>& patches() const { return patches_; }

private:
    const PatchedRange* firstOverlapping(TID tid, RIX first, RIX last) const;

    tsmodule::ModuleMap<TID, TableInfo> tables_;
    tsmodule::ModuleMap<TID, Cut> cuts_;
    tsmodule::ModuleSet<std::pair<TID, RID>> badRIDs_;
    tsmodule::ModuleSet<std::pair<TID, RIX>> badRIXs_;
    tsmodule::ModuleSet<std::pair<TID, RIX>> ridlessRIXs_;
    tsmodule::ModuleSet<TID> badTables_;
    // Hashed both ways because the validators translate every reference of
    // tables with tens of thousands of records; each side keeps its first pair.
    struct Pairs {
        tsmodule::ModuleHashMap<RID, RIX> byRID;
        tsmodule::ModuleHashMap<RIX, RID> byRIX;
    };
    tsmodule::ModuleMap<TID, Pairs> pairs_;
    tsmodule::ModuleMultimap<uint8_t, TID> byClass_;
    tsmodule::ModuleMap<TID, tsmodule::ModuleVector<PatchedRange>> patches_;
};
