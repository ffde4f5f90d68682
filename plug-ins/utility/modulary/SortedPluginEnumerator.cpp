/*
 * Hands out the repository's plug-ins one at a time, either straight from the repository or from a
 * sorted snapshot of IDs and names. The sorted Next builds the snapshot on demand: rebuild gathers
 * each plug-in with its sort keys, sorts pointers to them and copies the result out. Reset and a
 * change of sort mode merely empty the snapshot, which makes the following Next sort again and
 * start from the first plug-in.
 */
#include "SortedPluginEnumerator.h"

#include "PluginRules.h"

#include <cstdlib>

namespace modulary {

bool PluginEnumerator::Next(PluginID* id, TSString* name) {
    if (!repository_ || position_ >= repository_->Count()) return false;
    const PluginID found = repository_->GetAt(position_++, name);
    if (id) *id = found;
    return true;
}

namespace {

struct Item {
    PluginID id;
    TSString name;
    std::int32_t stateKey;
    bool tolvo, loaded, stateFlag;
};

int byName(const Item& a, const Item& b) { return a.name.Compare(b.name, kFalse); }

// Puts true before false: (true, false) gives -1, and equal flags give 0 so that the name decides.
int firstWhen(bool a, bool b) { return a == b ? 0 : (a ? -1 : 1); }

int compareItems(std::int32_t mode, const Item& a, const Item& b) {
    int order = 0;
    switch (mode) {
    case 0:
        order = a.stateKey == b.stateKey ? 0 : (a.stateKey < b.stateKey ? -1 : 1);
        break;
    case 2:
        order = a.id == b.id ? 0 : (a.id.Get() < b.id.Get() ? -1 : 1);
        break;
    case 3:
        order = firstWhen(a.tolvo, b.tolvo);
        break;
    case 4:
        order = firstWhen(a.loaded, b.loaded);
        break;
    case 5:
        order = firstWhen(a.stateFlag, b.stateFlag);
        break;
    default:
        break;
    }
    return order ? order : byName(a, b);
}

// The C library's sort has no context: one comparator per mode.
template <std::int32_t mode>
int compareEntries(const void* x, const void* y) {
    // qsort passes pointers to the array's elements, which are themselves Item pointers, hence the
    // double dereference.
    return compareItems(mode, **static_cast<const Item* const*>(x), **static_cast<const Item* const*>(y));
}

using Comparator = int (*)(const void*, const void*);

Comparator comparatorOf(std::int32_t mode) {
    switch (mode) {
    case 0:
        return compareEntries<0>;
    case 2:
        return compareEntries<2>;
    case 3:
        return compareEntries<3>;
    case 4:
        return compareEntries<4>;
    case 5:
        return compareEntries<5>;
    // Mode 1 and unknown modes share this comparator, which orders by name alone.
    default:
        return compareEntries<1>;
    }
}

}  // namespace

void SortedPluginEnumerator::rebuild() {
    ids_.clear();
    names_.clear();
    if (!repository_) return;
    std::vector<Item> items;
    const std::int32_t count = repository_->Count();
    for (std::int32_t index = 0; index < count; ++index) {
        Item item;
        item.id = repository_->GetAt(index, &item.name);
        const bool required = repository_->IsRequired(item.id, item.name);
        // A required plug-in gets 0 even if the set disables it. Without a set, the others count
        // as enabled and get 1.
        item.stateKey = required ? 0 : (set_ && !set_->IsEnabled(item.id, item.name) ? 2 : 1);
        item.tolvo = IsTolvoPlugin(item.id);
        item.loaded = repository_->IsLoaded(item.id, item.name);
        item.stateFlag = repository_->GetStateFlag(item.id, item.name);
        items.push_back(item);
    }
    // TSString is not trivially movable by bytes: sort indices, then gather.
    std::vector<const Item*> order;
    // These pointers refer into items, which must not grow or move from here on.
    for (const Item& item : items) order.push_back(&item);
    std::qsort(order.data(), order.size(), sizeof(const Item*), comparatorOf(mode_));
    for (const Item* item : order) {
        ids_.push_back(item->id);
        names_.push_back(item->name);
    }
}

bool SortedPluginEnumerator::Next(PluginID* id, TSString* name) {
    // Only a changed count is noticed. Enabling or disabling a plug-in keeps the count, so the old
    // order stays until Reset or a new sort mode.
    if (ids_.empty() || static_cast<std::int32_t>(ids_.size()) != (repository_ ? repository_->Count() : 0)) {
        rebuild();
        position_ = 0;
    }
    if (position_ >= static_cast<std::int32_t>(ids_.size())) return false;
    if (id) *id = ids_[static_cast<std::size_t>(position_)];
    if (name) *name = names_[static_cast<std::size_t>(position_)];
    ++position_;
    return true;
}

void SortedPluginEnumerator::Reset() {
    ids_.clear();
    names_.clear();
    position_ = 0;
}

void SortedPluginEnumerator::SetSortMode(std::int32_t mode) {
    if (mode == mode_) return;
    mode_ = mode;
    ids_.clear();
    names_.clear();
}

}  // namespace modulary
