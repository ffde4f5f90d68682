#pragma once

#include "tsmodule/ChunkedVector.h"
#include "tsmodule/MapKeys.h"
#include "tsmodule/ModuleContainers.h"

#include <cstdint>

// Which element was made from which record. Keys and identifiers are each
// mapped once, so the first match of a search is the only one and both are
// indexed: a long publication maps tens of thousands of records.
class RecordMap {
public:
    // 1 when added or already mapped to this identifier; 0 when the
    // identifier is mapped under another key.
    uint16_t Add(const TID_RIX& key, const MVID_MVType& identifier);
    uint16_t FindByKey(const TID_RIX& key, MVID_MVType& identifier) const;
    uint16_t FindByIdentifier(const MVID_MVType& identifier, TID_RIX& key) const;
    uint32_t Count() const { return entries_.size(); }
    void Clear();

private:
    // Every page a large map takes comes fresh from the system and pays a page
    // fault on its first touch, so the map takes few: both indexes chain
    // through the entries, which are written once and never moved, and a
    // growth rebuilds only the buckets, 4 bytes each (about 40 bytes a mapping
    // in all).
    enum Side { kByKey, kByIdentifier, kSides };
    struct Entry {
        uint64_t keys[kSides];
        uint32_t next[kSides];  // the entry of the same bucket added before
    };
    static constexpr uint32_t kAbsent = 0xFFFFFFFF;

    static uint64_t keyOf(const TID_RIX& key) { return uint64_t{key.tid} << 32 | key.rix; }
    static uint64_t keyOf(const MVID_MVType& identifier) {
        return uint64_t{identifier.mvType} << 32 | identifier.id;
    }
    static uint32_t bucketOf(const tsmodule::ModuleVector<uint32_t>& buckets, Side side, uint64_t key);
    uint32_t find(Side side, uint64_t key) const;
    void growBuckets();

    tsmodule::ChunkedVector<Entry> entries_;
    // The buckets by key, then those by identifier; a power of two on each
    // side, at least as many as the entries.
    tsmodule::ModuleVector<uint32_t> buckets_;
};
