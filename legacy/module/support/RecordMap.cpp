#include "tsmodule/RecordMap.h"

#include "tsmodule/ConversionException.h"

#include <utility>

namespace {

// Keys made one after another (a document's records are read in order) keep
// their last bits, so runs of them land in neighbouring buckets and a large
// map is read a cache line at a time rather than a miss per key; the rest of
// the key is mixed, so runs of other tables land apart.
constexpr uint32_t kRunBits = 3;

uint32_t hash(uint64_t key) {
    const uint32_t run = static_cast<uint32_t>(key) & ((1u << kRunBits) - 1);
    key >>= kRunBits;
    key ^= key >> 33;
    key *= 0xFF51AFD7ED558CCDull;
    key ^= key >> 33;
    return static_cast<uint32_t>(key) << kRunBits | run;
}

}  // namespace

uint16_t RecordMap::Add(const TID_RIX& key, const MVID_MVType& identifier) {
    RequireParameter(key.IsValid(), "Invalid TID or RIX entry when adding the mapping");
    MVID_MVType mapped;
    if (FindByKey(key, mapped)) return mapped == identifier ? 1 : 0;
    TID_RIX elsewhere;
    if (FindByIdentifier(identifier, elsewhere)) return 0;
    // Either step can fail to allocate; nothing is linked before both took.
    if (entries_.size() + 1 > buckets_.size() / kSides) growBuckets();
    const uint32_t position = entries_.size();
    Entry entry{{keyOf(key), keyOf(identifier)}, {}};
    for (int side = 0; side < kSides; ++side)
        entry.next[side] = buckets_[bucketOf(buckets_, Side(side), entry.keys[side])];
    entries_.push_back(entry);
    for (int side = 0; side < kSides; ++side)
        buckets_[bucketOf(buckets_, Side(side), entry.keys[side])] = position;
    return 1;
}

uint16_t RecordMap::FindByKey(const TID_RIX& key, MVID_MVType& identifier) const {
    RequireParameter(key.IsValid(), "Invalid TID or RIX entry when performing a lookup");
    const uint32_t found = find(kByKey, keyOf(key));
    if (found == kAbsent) return 0;
    const uint64_t mapped = entries_[found].keys[kByIdentifier];
    identifier = MVID_MVType(static_cast<uint32_t>(mapped), static_cast<uint32_t>(mapped >> 32));
    return 1;
}

uint16_t RecordMap::FindByIdentifier(const MVID_MVType& identifier, TID_RIX& key) const {
    RequireParameter(identifier.id != MVID_MVType::kNoIdentifier, "Invalid MVID when performing a lookup");
    const uint32_t found = find(kByIdentifier, keyOf(identifier));
    if (found == kAbsent) return 0;
    const uint64_t mapped = entries_[found].keys[kByKey];
    key = TID_RIX{static_cast<TID>(mapped >> 32), static_cast<RIX>(mapped)};
    return 1;
}

void RecordMap::Clear() {
    entries_.clear();
    tsmodule::ModuleVector<uint32_t>().swap(buckets_);
}

uint32_t RecordMap::bucketOf(const tsmodule::ModuleVector<uint32_t>& buckets, Side side, uint64_t key) {
    const auto perSide = static_cast<uint32_t>(buckets.size()) / kSides;
    return side * perSide + (hash(key) & (perSide - 1));
}

uint32_t RecordMap::find(Side side, uint64_t key) const {
    if (buckets_.empty()) return kAbsent;
    for (uint32_t at = buckets_[bucketOf(buckets_, side, key)]; at != kAbsent; at = entries_[at].next[side])
        if (entries_[at].keys[side] == key) return at;
    return kAbsent;
}

// Twice the buckets, relinked in the order the entries were added; raises
// FailedAllocation, changing nothing, when there is no room.
void RecordMap::growBuckets() {
    const uint32_t perSide = buckets_.empty() ? 64 : static_cast<uint32_t>(buckets_.size());
    tsmodule::ModuleVector<uint32_t> grown(size_t{perSide} * kSides, kAbsent);
    for (uint32_t position = 0; position < entries_.size(); ++position) {
        Entry& entry = entries_[position];
        for (int side = 0; side < kSides; ++side)
            entry.next[side] = std::exchange(grown[bucketOf(grown, Side(side), entry.keys[side])], position);
    }
    buckets_.swap(grown);
}
