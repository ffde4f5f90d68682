#include "SmallBlockPool.h"

#include <windows.h>

#include <cstdint>
#include <new>

namespace {
constexpr std::size_t kSlabBytes = 64 * 1024;
// The heap aligns its blocks to two pointers; a slab starts at the first
// 16-byte boundary in what it was given.
constexpr std::size_t kSlabSlack = 16 - 2 * sizeof(void*);
}  // namespace

bool SmallBlockPool::refill(std::size_t sizeClass) noexcept {
    try {
        slabs_.reserve(slabs_.size() + 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    void* slab = HeapAlloc(GetProcessHeap(), 0, kSlabBytes + kSlabSlack);
    if (!slab) return false;
    slabs_.push_back(slab);
    const auto start = (reinterpret_cast<uintptr_t>(slab) + kGrain - 1) & ~static_cast<uintptr_t>(kGrain - 1);
    const std::size_t blockBytes = (sizeClass + 1) * kGrain;
    // Carved back to front, so the list hands the slab out in address order.
    for (std::size_t offset = (kSlabBytes / blockBytes) * blockBytes; offset >= blockBytes; offset -= blockBytes) {
        auto* block = reinterpret_cast<FreeBlock*>(start + offset - blockBytes);
        block->next = free_[sizeClass];
        free_[sizeClass] = block;
    }
    return true;
}

void* SmallBlockPool::take(std::size_t size) noexcept {
    const std::size_t sizeClass = size == 0 ? 0 : (size - 1) / kGrain;
    if (!free_[sizeClass] && !refill(sizeClass)) return nullptr;
    FreeBlock* block = free_[sizeClass];
    free_[sizeClass] = block->next;
    return block;
}

void SmallBlockPool::give(void* block, std::size_t size) noexcept {
    const std::size_t sizeClass = size == 0 ? 0 : (size - 1) / kGrain;
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = free_[sizeClass];
    free_[sizeClass] = freed;
}
