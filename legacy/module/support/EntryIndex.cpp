#include "tsmodule/EntryIndex.h"

namespace tsmodule {

// Keys made one after another (a document's records are read in order) keep
// their last bits, so runs of them sit in neighbouring slots and a large index
// is read a cache line at a time rather than a miss per key; the rest of the
// key is mixed, so runs of other tables land apart.
uint32_t EntryIndex::hash(uint64_t key) {
    const uint32_t run = static_cast<uint32_t>(key) & (kRunLength - 1);
    key >>= kRunBits;
    key ^= key >> 33;
    key *= 0xFF51AFD7ED558CCDull;
    key ^= key >> 33;
    return static_cast<uint32_t>(key) << kRunBits | run;
}

uint32_t EntryIndex::find(uint64_t key) const {
    if (slots_.empty()) return kAbsent;
    const uint32_t mask = static_cast<uint32_t>(slots_.size()) - 1;
    for (uint32_t at = hash(key) & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.position == kAbsent) return kAbsent;
        if (slot.key() == key) return slot.position;
    }
}

void EntryIndex::place(ModuleVector<Slot>& slots, uint64_t key, uint32_t position) const {
    const uint32_t mask = static_cast<uint32_t>(slots.size()) - 1;
    uint32_t at = hash(key) & mask;
    while (slots[at].position != kAbsent) at = (at + 1) & mask;
    slots[at] = {static_cast<uint32_t>(key), static_cast<uint32_t>(key >> 32), position};
}

void EntryIndex::insert(uint64_t key, uint32_t position) {
    // Kept at most half full, so a probe ends soon at a free slot.
    if ((used_ + 1) * 2 > slots_.size()) {
        ModuleVector<Slot> grown(slots_.empty() ? 64 : slots_.size() * 2, Slot{0, 0, kAbsent});
        for (const Slot& slot : slots_)
            if (slot.position != kAbsent) place(grown, slot.key(), slot.position);
        slots_.swap(grown);
    }
    place(slots_, key, position);
    ++used_;
}

void EntryIndex::erase(uint64_t key) {
    if (find(key) == kAbsent) return;
    // Re-placing the rest of the run keeps every later key reachable.
    const uint32_t mask = static_cast<uint32_t>(slots_.size()) - 1;
    uint32_t at = hash(key) & mask;
    while (slots_[at].key() != key || slots_[at].position == kAbsent) at = (at + 1) & mask;
    slots_[at].position = kAbsent;
    --used_;
    for (at = (at + 1) & mask; slots_[at].position != kAbsent; at = (at + 1) & mask) {
        const Slot moved = slots_[at];
        slots_[at].position = kAbsent;
        place(slots_, moved.key(), moved.position);
    }
}

}  // namespace tsmodule
