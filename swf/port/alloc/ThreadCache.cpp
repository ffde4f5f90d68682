/*
 * Keeps a thread's freed small blocks in doubly linked lists, one per power-of-two size, with the
 * links stored inside the blocks themselves. Put adds at the head and Take removes from the head,
 * so the tail is the oldest block, where Trim starts. Start must run before either.
 */
#include "ThreadCache.h"

#include "ProcessParameters.h"

namespace vantry_alloc {

// Rounds up: 17 first gives bin 0 (16 bytes), too small, so bin 1. Sizes below 16 would pass zero
// to __builtin_clz, which is undefined.
size_t ThreadCache::BinFor(size_t size) {
    size_t bin = 31 - __builtin_clz(static_cast<unsigned>(size / 16));
    if (BinSize(bin) < size) ++bin;
    return bin;
}

void ThreadCache::Start(int preferredArena, DWORD owner) {
    *this = ThreadCache{};
    preferredArena_ = preferredArena;
    owner_ = owner;
}

void* ThreadCache::Take(size_t bin) {
    ++allocations_;
    Bin* from = &bins_[bin];
    if (from->head == nullptr && bin + 1 < kBins) from = &bins_[bin + 1];
    CachedBlock* block = from->head;
    if (block == nullptr) return nullptr;
    unlink(*from, block);
    ++hits_;
    // Uses the block's own size, since it may come from the next bin up.
    bytesHeld_ -= block->size;
    return block;
}

void ThreadCache::Put(void* memory, size_t usable) {
    // Rounds down, so 40 usable bytes go to bin 1 and safely serve 32.
    const size_t index = 31 - __builtin_clz(static_cast<unsigned>(usable / 16));
    Bin& bin = bins_[index];
    auto* block = static_cast<CachedBlock*>(memory);
    if (block == bin.head)
        AbortOnCorruption("Attempt to free already freed memory block %p - aborting!", memory);
    block->stamp = ++frees_;
    block->size = static_cast<uint32_t>(BinSize(index));
    block->previous = nullptr;
    block->next = bin.head;
    if (bin.head != nullptr)
        bin.head->previous = block;
    else
        bin.tail = block;
    bin.head = block;
    bytesHeld_ += block->size;
}

// Leaves bytesHeld_ to the caller.
void ThreadCache::unlink(Bin& bin, CachedBlock* block) {
    if (block->previous != nullptr)
        block->previous->next = block->next;
    else
        bin.head = block->next;
    if (block->next != nullptr)
        block->next->previous = block->previous;
    else
        bin.tail = block->previous;
}

}  // namespace vantry_alloc
