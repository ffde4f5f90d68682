/*
 * Keeps handles in a map ordered by TID, so `begin()` is the lowest TID and the one given up when
 * the map is full.
 */
#include "TableHandleCache.h"

FSTable* TableHandleCache::get(FSContext* file, TID tid, uint16_t* refusal) {
    if (const auto cached = handles_.find(tid); cached != handles_.end()) return cached->second;
    FSTable* table = nullptr;
    const uint16_t code = FSCheckOut(file, tid, 0, &table);
    // A check-out that reports 0 but yields no table ends here too, so callers must test the
    // result, not `refusal`.
    if (code != 0 || !table) {
        if (refusal) *refusal = code;
        return nullptr;
    }
    if (handles_.size() >= kCapacity) {
        // Pointers handed out earlier for this TID must not be used from here on.
        FSCheckIn(handles_.begin()->second);
        handles_.erase(handles_.begin());
    }
    handles_.emplace(tid, table);
    return table;
}

FSTable* TableHandleCache::find(TID tid) const {
    const auto cached = handles_.find(tid);
    return cached != handles_.end() ? cached->second : nullptr;
}

void TableHandleCache::clear() {
    for (const auto& [tid, table] : handles_) FSCheckIn(table);
    handles_.clear();
}

std::vector<TID> TableHandleCache::tids() const {
    std::vector<TID> cached;
    for (const auto& entry : handles_) cached.push_back(entry.first);
    return cached;
}
