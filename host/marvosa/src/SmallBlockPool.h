#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The memory service's small blocks, 16-byte aligned, in slabs of its own. An
// import takes and frees a few small blocks for every value it answers and
// every element it makes, and the process heap searches its free lists and
// takes its lock for each: here a block comes off and goes back onto a list of
// freed blocks of its size. Slabs are kept for the process's life, and freed
// blocks are kept for blocks of the same size.
//
// The pool also answers whether an address starts one of its blocks, from the
// slabs' addresses alone, so the service needs no table of every live block
// for them. A freed block keeps its first eight bytes as the service left them
// (the service's mark of a live block is there); the pool's own link follows.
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
    // True when the address is where one of the pool's blocks starts, handed
    // out or not; nothing at the address is read.
    bool startsBlock(const void* address) const noexcept;

private:
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kClasses = kLargest / kGrain;

    static std::size_t classOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }
    bool refill(std::size_t sizeClass) noexcept;

    struct FreeBlock {
        uint32_t kept[2];
        FreeBlock* next;
    };
    FreeBlock* free_[kClasses] = {};
    // Each slab's address, in order, and beside it its class.
    std::vector<uintptr_t> slabs_;
    std::vector<uint8_t> slabClasses_;
    // What is left of the address space last had from the system.
    uintptr_t nextSlab_ = 0;
    uintptr_t chunkEnd_ = 0;
};
