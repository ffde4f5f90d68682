#pragma once

#include "ExtentEntry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace brkfs {

// The runs of file space that do not belong to exactly the versions the file
// holds now, sorted by offset. Space not listed belongs to that current set;
// an entry with no owners is free.
class ExtentList {
public:
    static constexpr size_t kMaxEntries = 6144;

    const std::vector<ExtentEntry>& entries() const { return entries_; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    bool full() const { return entries_.size() >= kMaxEntries; }

    // Replaces the list (as read from disk); false when there are too many.
    bool assign(const ExtentEntry* first, size_t count);
    void clear() { entries_.clear(); }

    // The first free entry at least this long, or npos.
    size_t firstFree(uint32_t length) const;
    // The entry starting exactly at the offset, or npos.
    size_t startingAt(uint32_t offset) const;
    // The entry that covers the offset without starting there, or npos.
    size_t covering(uint32_t offset) const;
    // Keeps the order; false when the list is full.
    bool insert(const ExtentEntry& entry);

    ExtentEntry& operator[](size_t index) { return entries_[index]; }
    const ExtentEntry& operator[](size_t index) const { return entries_[index]; }
    void erase(size_t index);

    // Merges a free entry with the free entries that touch it on either side.
    void mergeFree(size_t index);
    // Drops what the current set owns alone and joins touching free entries.
    void compact(uint16_t currentSet);
    // Gives every entry new owners: those keeping a tested bit after `clear`
    // gain `set`; the others lose `clear` and `set`.
    void changeOwners(uint16_t clear, uint16_t test, uint16_t set);

    static constexpr size_t npos = static_cast<size_t>(-1);

private:
    std::vector<ExtentEntry> entries_;
};

}  // namespace brkfs
