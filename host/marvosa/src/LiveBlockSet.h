#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The addresses of the memory service's live blocks. Every block of an import
// passes through it twice, so it keeps the addresses in one open table rather
// than a heap node per block: a lookup never allocates, and adding allocates
// only when the table doubles.
class LiveBlockSet {
public:
    // False when the table could not grow; the set is unchanged then.
    bool insert(void* block) noexcept;
    bool contains(const void* block) const noexcept;
    // False when the block is not in the set.
    bool erase(void* block) noexcept;
    std::size_t size() const { return count_; }

    static constexpr std::size_t kAbsent = SIZE_MAX;
    // The block's slot, or kAbsent: a caller that checks a block before it
    // erases it looks it up once, and erases by the slot.
    std::size_t find(const void* block) const noexcept;
    // Erases the block in a slot find answered, before any other change.
    void eraseAt(std::size_t slot) noexcept;

private:
    std::size_t slotOf(const void* block) const;
    bool grow() noexcept;

    std::vector<void*> slots_;  // null marks a free slot; the size is a power of two
    std::size_t count_ = 0;
    unsigned shift_ = 32;  // 32 less the bits of a slot index
};
