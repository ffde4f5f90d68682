#pragma once

#include <cstddef>
#include <vector>

// The memory service's small blocks, 16-byte aligned, in slabs of its own. An
// import takes and frees a few small blocks for every value it answers and
// every element it makes, and the process heap searches its free lists and
// takes its lock for each: here a block comes off and goes back onto a list of
// freed blocks of its size. Slabs are kept for the process's life, and freed
// blocks are kept for blocks of the same size.
class SmallBlockPool {
public:
    static constexpr std::size_t kLargest = 256;

    SmallBlockPool() = default;
    SmallBlockPool(const SmallBlockPool&) = delete;
    SmallBlockPool& operator=(const SmallBlockPool&) = delete;

    // A block of at least `size` bytes (at most kLargest), or null when no
    // slab could be had.
    void* take(std::size_t size) noexcept;
    // A block take answered for the same size.
    void give(void* block, std::size_t size) noexcept;

private:
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kClasses = kLargest / kGrain;

    bool refill(std::size_t sizeClass) noexcept;

    struct FreeBlock {
        FreeBlock* next;
    };
    FreeBlock* free_[kClasses] = {};
    std::vector<void*> slabs_;
};
