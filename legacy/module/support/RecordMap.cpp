#include "tsmodule/RecordMap.h"

#include "tsmodule/ConversionException.h"

uint16_t RecordMap::Add(const TID_RIX& key, const MVID_MVType& identifier) {
    RequireParameter(key.IsValid(), "Invalid TID or RIX entry when adding the mapping");
    MVID_MVType mapped;
    if (FindByKey(key, mapped)) return mapped == identifier ? 1 : 0;
    TID_RIX elsewhere;
    if (FindByIdentifier(identifier, elsewhere)) return 0;
    // Each step can fail to allocate; what was added before is taken back so
    // a failed append leaves the map as it was.
    const auto index = static_cast<uint32_t>(entries_.size());
    entries_.push_back({key, identifier});
    try {
        byKey_.insert(keyOf(key), index);
        try {
            byIdentifier_.insert(keyOf(identifier), index);
        } catch (...) {
            byKey_.erase(keyOf(key));
            throw;
        }
    } catch (...) {
        entries_.pop_back();
        throw;
    }
    return 1;
}

uint16_t RecordMap::FindByKey(const TID_RIX& key, MVID_MVType& identifier) const {
    RequireParameter(key.IsValid(), "Invalid TID or RIX entry when performing a lookup");
    const uint32_t found = byKey_.find(keyOf(key));
    if (found == tsmodule::EntryIndex::kAbsent) return 0;
    identifier = entries_[found].identifier;
    return 1;
}

uint16_t RecordMap::FindByIdentifier(const MVID_MVType& identifier, TID_RIX& key) const {
    RequireParameter(identifier.id != MVID_MVType::kNoIdentifier, "Invalid MVID when performing a lookup");
    const uint32_t found = byIdentifier_.find(keyOf(identifier));
    if (found == tsmodule::EntryIndex::kAbsent) return 0;
    key = entries_[found].key;
    return 1;
}

void RecordMap::Clear() {
    entries_ = {};
    byKey_.clear();
    byIdentifier_.clear();
}
