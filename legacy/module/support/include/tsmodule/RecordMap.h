#pragma once

#include "tsmodule/EntryIndex.h"
#include "tsmodule/MapKeys.h"
#include "tsmodule/ModuleContainers.h"

#include <cstdint>

// Which element was made from which record. Keys and identifiers are each
// mapped once, so the first match of a scan is the only one and both are
// indexed: a long publication maps tens of thousands of records.
class RecordMap {
public:
    // 1 when added or already mapped to this identifier; 0 when the
    // identifier is mapped under another key.
    uint16_t Add(const TID_RIX& key, const MVID_MVType& identifier);
    uint16_t FindByKey(const TID_RIX& key, MVID_MVType& identifier) const;
    uint16_t FindByIdentifier(const MVID_MVType& identifier, TID_RIX& key) const;
    uint32_t Count() const { return static_cast<uint32_t>(entries_.size()); }
    void Clear();

private:
    struct Entry {
        TID_RIX key;
        MVID_MVType identifier;
    };
    static uint64_t keyOf(const TID_RIX& key) { return uint64_t{key.tid} << 32 | key.rix; }
    static uint64_t keyOf(const MVID_MVType& identifier) {
        return uint64_t{identifier.mvType} << 32 | identifier.id;
    }

    tsmodule::ModuleVector<Entry> entries_;
    tsmodule::EntryIndex byKey_;
    tsmodule::EntryIndex byIdentifier_;
};
