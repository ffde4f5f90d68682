#include "SmallBlockPool.h"

#include <windows.h>

#include <algorithm>
#include <new>

namespace {
// The system hands out address space in units of a slab's size, so a slab's
// address is a multiple of its size and any address inside it names it.
constexpr uintptr_t kSlabBytes = 64 * 1024;
constexpr uintptr_t kChunkBytes = 16 * kSlabBytes;
}  // namespace

bool SmallBlockPool::refill(std::size_t sizeClass) noexcept {
    try {
        slabs_.reserve(slabs_.size() + 1);
        slabClasses_.reserve(slabClasses_.size() + 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (nextSlab_ == chunkEnd_) {
        // Slabs are had from the system sixteen at a time: each request of
        // address space costs far more than the carving of a slab does.
        void* chunk = VirtualAlloc(nullptr, kChunkBytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (!chunk) return false;
        nextSlab_ = reinterpret_cast<uintptr_t>(chunk);
        chunkEnd_ = nextSlab_ + kChunkBytes;
    }
    const uintptr_t start = nextSlab_;
    nextSlab_ += kSlabBytes;
    const auto at = std::upper_bound(slabs_.begin(), slabs_.end(), start);
    slabClasses_.insert(slabClasses_.begin() + (at - slabs_.begin()), static_cast<uint8_t>(sizeClass));
    slabs_.insert(at, start);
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
    const std::size_t sizeClass = classOf(size);
    if (!free_[sizeClass] && !refill(sizeClass)) return nullptr;
    FreeBlock* block = free_[sizeClass];
    free_[sizeClass] = block->next;
    return block;
}

void SmallBlockPool::give(void* block, std::size_t size) noexcept {
    const std::size_t sizeClass = classOf(size);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = free_[sizeClass];
    free_[sizeClass] = freed;
}

bool SmallBlockPool::startsBlock(const void* address) const noexcept {
    const auto where = reinterpret_cast<uintptr_t>(address);
    const uintptr_t slab = where & ~(kSlabBytes - 1);
    const auto found = std::lower_bound(slabs_.begin(), slabs_.end(), slab);
    if (found == slabs_.end() || *found != slab) return false;
    const std::size_t blockBytes = (slabClasses_[found - slabs_.begin()] + 1) * kGrain;
    const uintptr_t offset = where - slab;
    return offset % blockBytes == 0 && offset + blockBytes <= kSlabBytes;
}
