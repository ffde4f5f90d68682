#include "LiveBlockSet.h"

#include <cstdint>
#include <new>
#include <utility>

namespace {
constexpr std::size_t kFirstSize = 1024;
}

std::size_t LiveBlockSet::slotOf(const void* block) const {
    // Blocks are 16-byte aligned, so the low bits carry nothing. The product's
    // high bits mix every bit of the address, its low bits only the address's
    // own low bits, so the slot is taken from the top: blocks that share their
    // low bits (same-sized blocks a fixed stride apart) would otherwise pile up
    // in long runs that every lookup walks.
    const auto address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(block) >> 4);
    return (address * 2654435761u) >> shift_;
}

bool LiveBlockSet::grow() noexcept {
    std::vector<void*> old;
    try {
        old.assign(slots_.empty() ? kFirstSize : slots_.size() * 2, nullptr);
    } catch (const std::bad_alloc&) {
        return false;
    }
    old.swap(slots_);
    shift_ = 32;
    for (std::size_t size = slots_.size(); size > 1; size >>= 1) --shift_;
    for (void* block : old) {
        if (!block) continue;
        std::size_t slot = slotOf(block);
        while (slots_[slot]) slot = (slot + 1) & (slots_.size() - 1);
        slots_[slot] = block;
    }
    return true;
}

bool LiveBlockSet::insert(void* block) noexcept {
    // At most half full, so a probe ends soon at a free slot.
    if ((count_ + 1) * 2 > slots_.size() && !grow()) return false;
    std::size_t slot = slotOf(block);
    while (slots_[slot]) {
        if (slots_[slot] == block) return true;
        slot = (slot + 1) & (slots_.size() - 1);
    }
    slots_[slot] = block;
    ++count_;
    return true;
}

std::size_t LiveBlockSet::find(const void* block) const noexcept {
    // Null marks a free slot, so it is never a member.
    if (slots_.empty() || !block) return kAbsent;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = slotOf(block);; slot = (slot + 1) & mask) {
        if (slots_[slot] == block) return slot;
        if (!slots_[slot]) return kAbsent;
    }
}

bool LiveBlockSet::contains(const void* block) const noexcept { return find(block) != kAbsent; }

bool LiveBlockSet::erase(void* block) noexcept {
    const std::size_t slot = find(block);
    if (slot == kAbsent) return false;
    eraseAt(slot);
    return true;
}

void LiveBlockSet::eraseAt(std::size_t slot) noexcept {
    const std::size_t mask = slots_.size() - 1;
    // Close the gap: pull back every later entry of the run that the free slot
    // would cut off from its home, so no lookup stops short of it.
    std::size_t gap = slot;
    for (std::size_t next = (gap + 1) & mask; slots_[next]; next = (next + 1) & mask) {
        const std::size_t home = slotOf(slots_[next]);
        // The entry may move into the gap unless its home lies after the gap
        // and no later than its slot (cyclically).
        const bool homeBetween = gap <= next ? (gap < home && home <= next) : (gap < home || home <= next);
        if (homeBetween) continue;
        slots_[gap] = slots_[next];
        gap = next;
    }
    slots_[gap] = nullptr;
    --count_;
}
