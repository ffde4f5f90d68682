/*
 * Holds runs of file space sorted by offset, found by linear searches that return an index or
 * npos. Merging looks only at adjoining entries, so it relies on that order: insert keeps it,
 * while assign takes the given order as it is. An insert or erase shifts the indexes behind it, so
 * look an index up again after an edit.
 */
#include "ExtentList.h"

#include <algorithm>

namespace brkfs {

bool ExtentList::assign(const ExtentEntry* first, size_t count) {
    if (count > kMaxEntries) return false;
    entries_.assign(first, first + count);
    return true;
}

size_t ExtentList::firstFree(uint32_t length) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].owners == 0 && entries_[i].length >= length) return i;
    }
    return npos;
}

size_t ExtentList::startingAt(uint32_t offset) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].offset == offset) return i;
    }
    return npos;
}

size_t ExtentList::covering(uint32_t offset) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].offset < offset && offset < entries_[i].end()) return i;
    }
    return npos;
}

bool ExtentList::insert(const ExtentEntry& entry) {
    if (full()) return false;
    auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.offset,
                               [](uint32_t offset, const ExtentEntry& e) { return offset < e.offset; });
    entries_.insert(at, entry);
    return true;
}

void ExtentList::erase(size_t index) {
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

// The entry at index must itself be free, as its owners are not tested here. The follower is
// merged first because erasing it leaves index valid; merging into the previous entry removes
// index itself.
void ExtentList::mergeFree(size_t index) {
    if (index + 1 < entries_.size()) {
        ExtentEntry& next = entries_[index + 1];
        if (next.owners == 0 && entries_[index].end() == next.offset) {
            entries_[index].length += next.length;
            erase(index + 1);
        }
    }
    if (index > 0) {
        ExtentEntry& previous = entries_[index - 1];
        if (previous.owners == 0 && previous.end() == entries_[index].offset) {
            previous.length += entries_[index].length;
            erase(index);
        }
    }
}

void ExtentList::compact(uint16_t currentSet) {
    std::vector<ExtentEntry> kept;
    kept.reserve(entries_.size());
    for (const ExtentEntry& entry : entries_) {
        if (entry.owners == currentSet || entry.length == 0) continue;
        // A gap or a dropped entry lies between two free runs: they stay apart.
        const bool touches = !kept.empty() && kept.back().end() == entry.offset;
        if (touches && entry.owners == 0 && kept.back().owners == 0) {
            kept.back().length += entry.length;
            continue;
        }
        kept.push_back(entry);
    }
    entries_ = std::move(kept);
}

// With clear 1, test 2 and set 4, owners 3 become 2 and then 6, while owners 5 become 4 and then
// 0, which makes the run free. Free entries that now touch stay separate until compact or
// mergeFree joins them.
void ExtentList::changeOwners(uint16_t clear, uint16_t test, uint16_t set) {
    for (ExtentEntry& entry : entries_) {
        const uint16_t kept = entry.owners & ~clear;
        entry.owners = (kept & test) ? (kept | set) : (kept & ~set);
    }
}

}  // namespace brkfs
