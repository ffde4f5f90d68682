#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace vantry_alloc {

// Recently freed small blocks of one thread, in ten bins of 16 to 8192 usable bytes, taken and
// given without any lock. The blocks still count as in use for the arenas that made them.
class ThreadCache {
public:
    static constexpr size_t kBins = 10;
    static constexpr size_t kLargestBlock = 8192;
    // Usable sizes up to this are cached, in the bin of the power of two below them.
    static constexpr size_t kLargestCachedUsable = 8200;
    static constexpr size_t kTrimAt = 0x80000;

    // The bin whose blocks serve a request of `size` bytes (16 to 8192).
    static size_t BinFor(size_t size);
    static constexpr size_t BinSize(size_t bin) { return size_t{16} << bin; }

    void Start(int preferredArena, DWORD owner);

    // A block of bin `bin`, or of the next bin up; null when both are empty.
    void* Take(size_t bin);
    // Caches a block of `usable` bytes (16 to 8200); ends the process when the block is already
    // the newest of its bin, which can only be a second free of it.
    void Put(void* block, size_t usable);
    // True once the cache holds enough that it should trim.
    bool Full() const { return bytesHeld_ >= kTrimAt; }
    // Gives the oldest blocks back through `release` until less than the trim mark is held.
    template <typename Release>
    void Trim(Release&& release);

    int PreferredArena() const { return preferredArena_; }
    void SetPreferredArena(int arena) { preferredArena_ = arena; }
    size_t BytesHeld() const { return bytesHeld_; }
    unsigned Hits() const { return hits_; }

private:
    struct CachedBlock {
        uint32_t stamp;
        uint32_t size;
        CachedBlock* next;
        CachedBlock* previous;
    };
    struct Bin {
        CachedBlock* head;
        CachedBlock* tail;
    };
    void unlink(Bin& bin, CachedBlock* block);

    int preferredArena_;
    DWORD owner_;
    unsigned allocations_;
    unsigned frees_;
    unsigned hits_;
    unsigned bytesHeld_;
    Bin bins_[kBins];
};
static_assert(sizeof(ThreadCache) == 104);

template <typename Release>
void ThreadCache::Trim(Release&& release) {
    for (unsigned age = 64; age >= 1 && Full(); age /= 2) {
        for (Bin& bin : bins_) {
            while (bin.tail != nullptr && frees_ - bin.tail->stamp >= age) {
                CachedBlock* oldest = bin.tail;
                unlink(bin, oldest);
                bytesHeld_ -= oldest->size;
                release(static_cast<void*>(oldest));
            }
        }
    }
}

}  // namespace vantry_alloc
