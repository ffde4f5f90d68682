/*
 * Owns column position lists and finds them by number. Add appends the pointer to lists_ and
 * enters its position in keys_ under each key. keys_ must stay sorted, because Add and Find both
 * binary-search it. Clear deletes the lists, so pointers answered by Find end with it.
 */
#include "tsmodule/ColumnPositionLists.h"

#include "marvosa/MVG.h"

#include <algorithm>

namespace {

template <typename Entries>
auto firstNotBelow(Entries& entries, uint32_t key) {
    return std::lower_bound(entries.begin(), entries.end(), key,
                            [](const auto& entry, uint32_t wanted) { return entry.key < wanted; });
}

}  // namespace

uint16_t ColumnPositionLists::Add(MVGColumnPositionList* list, const uint32_t* keys, uint32_t keyCount) {
    if (list == nullptr) return 0;
    // Room for everything first: the appends below then cannot fail halfway.
    try {
        lists_.reserve(lists_.size() + 1);
        keys_.reserve(keys_.size() + keyCount);
    } catch (...) {
        // The list belongs to this object from the call on, even when there is no room to keep it.
        delete list;
        throw;
    }
    const auto position = static_cast<uint32_t>(lists_.size());
    lists_.push_back(list);
    for (uint32_t n = 0; n < keyCount; ++n) {
        const auto at = firstNotBelow(keys_, keys[n]);
        // The earlier list keeps a key entered twice.
        if (at != keys_.end() && at->key == keys[n]) continue;
        keys_.insert(at, {keys[n], position});
    }
    return 1;
}

MVGColumnPositionList* ColumnPositionLists::Find(uint32_t key) const {
    const auto at = firstNotBelow(keys_, key);
    if (at == keys_.end() || at->key != key) return nullptr;
    return lists_[at->position];
}

void ColumnPositionLists::Clear() {
    for (MVGColumnPositionList* list : lists_) delete list;
    lists_ = {};
    keys_ = {};
}
