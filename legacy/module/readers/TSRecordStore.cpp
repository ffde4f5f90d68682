/*
 * Remembers what has been learned about a document's tables and the changes laid over them, keyed
 * by TID: table info, RID and RIX pairs, failure marks, cuts and patched record ranges. Lookups
 * report absence through their result and leave an output argument untouched. Methods that fill
 * two containers undo the first insertion when the second throws, so the two stay in step. Patches
 * of a table must not overlap; addPatch does not test this, so callers ask isPatched first.
 */
#include "tsrecovery/TSRecordStore.h"

#include "tsrecovery/TableClassTraits.h"

#include <algorithm>
#include <cstring>

const TableInfo* TSRecordStore::info(TID tid) const {
    const auto found = tables_.find(tid);
    return found == tables_.end() ? nullptr : &found->second;
}

// The first info stored for a TID wins; a second call returns false and changes nothing. A class
// whose traits leave out the index is stored too, but firstTableOfClass will not find it.
bool TSRecordStore::storeInfo(TID tid, const TableInfo& info) {
    const auto [stored, added] = tables_.emplace(tid, info);
    if (!added) return false;
    if (!table_class_traits(info.tableClass).indexedByClass) return true;
    try {
        byClass_.emplace(info.tableClass, tid);
    } catch (...) {
        tables_.erase(stored);
        throw;
    }
    return true;
}

void TSRecordStore::setCount(TID tid, uint32_t count) {
    if (auto found = tables_.find(tid); found != tables_.end()) found->second.count = count;
}

void TSRecordStore::cut(TID tid, uint32_t count) {
    const auto found = tables_.find(tid);
    if (found == tables_.end() || count >= found->second.count) return;
    // emplace adds a Cut only once per TID, so the count before the first cut survives while kept
    // follows the latest one. Cutting 10 to 6 and then to 4 leaves 10 and 4.
    cuts_.emplace(tid, Cut{found->second.count, count}).first->second.kept = count;
    found->second.count = count;
}

void TSRecordStore::clearMarks(TID tid) {
    badTables_.erase(tid);
    std::erase_if(badRIDs_, [tid](const auto& mark) { return mark.first == tid; });
    std::erase_if(badRIXs_, [tid](const auto& mark) { return mark.first == tid; });
    std::erase_if(ridlessRIXs_, [tid](const auto& mark) { return mark.first == tid; });
}

// A RID that is already paired keeps its old RIX. On a throw the table's entry goes too, but only
// if this call created it.
void TSRecordStore::addPair(TID tid, RID rid, RIX rix) {
    auto [table, newTable] = pairs_.try_emplace(tid);
    Pairs& pairs = table->second;
    try {
        const auto [byRID, added] = pairs.byRID.emplace(rid, rix);
        if (!added) return;
        try {
            pairs.byRIX.emplace(rix, rid);
        } catch (...) {
            pairs.byRID.erase(byRID);
            throw;
        }
    } catch (...) {
        if (newTable) pairs_.erase(table);
        throw;
    }
}

bool TSRecordStore::rixOf(TID tid, RID rid, RIX& rix) const {
    const auto table = pairs_.find(tid);
    if (table == pairs_.end()) return false;
    const auto found = table->second.byRID.find(rid);
    if (found == table->second.byRID.end()) return false;
    rix = found->second;
    return true;
}

bool TSRecordStore::ridOf(TID tid, RIX rix, RID& rid) const {
    const auto table = pairs_.find(tid);
    if (table == pairs_.end()) return false;
    const auto found = table->second.byRIX.find(rix);
    if (found == table->second.byRIX.end()) return false;
    rid = found->second;
    return true;
}

bool TSRecordStore::firstTableOfClass(uint8_t tableClass, TID& tid) const {
    const auto found = byClass_.find(tableClass);
    if (found == byClass_.end()) return false;
    tid = found->second;
    return true;
}

const TSRecordStore::PatchedRange* TSRecordStore::firstOverlapping(TID tid, RIX first, RIX last) const {
    const auto found = patches_.find(tid);
    if (found == patches_.end()) return nullptr;
    // Both ends are inclusive: a patch on 5..9 overlaps 9..12, since 5 <= 12 and 9 <= 9, but not
    // 10..12.
    for (const PatchedRange& range : found->second)
        if (range.first <= last && first <= range.last) return &range;
    return nullptr;
}

bool TSRecordStore::isPatched(TID tid, RIX first, RIX last) const {
    return firstOverlapping(tid, first, last) != nullptr;
}

void TSRecordStore::addPatch(TID tid, RIX first, RIX last, RecordBytes bytes, std::optional<RID> rid) {
    auto [table, newTable] = patches_.try_emplace(tid);
    auto& ranges = table->second;
    try {
        ranges.push_back({first, last, std::move(bytes)});
        try {
            if (rid) addPair(tid, *rid, first);
        } catch (...) {
            ranges.pop_back();
            throw;
        }
    } catch (...) {
        if (newTable) patches_.erase(table);
        throw;
    }
}

bool TSRecordStore::copyPatched(TID tid, RIX rix, uint8_t* record) const {
    return copyPatched(tid, rix, rix, record);
}

tsmodule::ModuleVector<std::pair<RIX, RIX>> TSRecordStore::patchedWithin(TID tid, RIX first, RIX last) const {
    tsmodule::ModuleVector<std::pair<RIX, RIX>> within;
    const auto found = patches_.find(tid);
    if (found == patches_.end()) return within;
    for (const PatchedRange& range : found->second)
        if (range.first <= last && first <= range.last)
            within.emplace_back(std::max(range.first, first), std::min(range.last, last));
    // Patches are kept in the order they were added, while ReadRange walks upwards. Patches 8..8
    // and 2..4 asked for within 3..10 come back as 3..4, then 8..8.
    std::sort(within.begin(), within.end());
    return within;
}

bool TSRecordStore::copyPatched(TID tid, RIX first, RIX last, uint8_t* records) const {
    const PatchedRange* range = firstOverlapping(tid, first, last);
    if (!range || first < range->first || last > range->last) return false;
    // The record size follows from the patch itself: 48 bytes over RIX 10..13 make 12 each, so a
    // request for 11..12 copies 24 bytes from offset 12.
    const size_t size = range->bytes.size() / (size_t{range->last} - range->first + 1);
    std::memcpy(records, range->bytes.data() + size * (first - range->first),
                size * (size_t{last} - first + 1));
    return true;
}
