#pragma once

#include "RecursiveSpinLock.h"

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace vantry_alloc {

class Arena;
class ThreadCache;

// The system calls a pool's set-up depends on. A pool without a table of its own uses Windows'
// (tests give a table whose calls fail, to see the pool fall back).
struct SetUpCalls {
    size_t (*pageSize)();
    DWORD (*tlsAlloc)();
    BOOL (*tlsSetValue)(DWORD index, void* value);
    Arena* (*createArena)(size_t capacity);
};

// A thread-caching pool: per-thread caches of small blocks in front of up to 16 locked arenas.
// Set up at its first use; never torn down. When set-up fails, every block comes from the
// process heap instead.
class Pool {
public:
    static constexpr int kMaxArenas = 16;
    static constexpr int kMaxCaches = 256;

    constexpr Pool() = default;
    explicit constexpr Pool(const SetUpCalls* calls) : calls_(calls) {}
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // A block of at least `size` bytes, 8-byte aligned; null when no memory can be obtained.
    void* Allocate(size_t size);
    // Gives back a block of this pool; null does nothing.
    void Free(void* block);

    // What tests look at.
    bool FallsBackToHeap();
    intptr_t ThreadValue();
    ThreadCache* CacheOfThisThread();
    Arena* ArenaAt(int index) const { return arenas_[index].load(std::memory_order_acquire); }
    int ArenaCount() const;

private:
    enum class State : int { Unset, Pooled, Heap };
    // Where the calling thread allocates: its cache, or without one the arena it uses.
    struct ThreadPlace {
        ThreadCache* cache;
        int arena;
    };

    const SetUpCalls& setUpCalls() const;
    State setUp();
    ThreadPlace threadPlace();
    ThreadPlace newThreadPlace();
    void* fromArena(ThreadPlace place, size_t size);
    Arena* lockArena(ThreadPlace place, size_t size);
    Arena* addArena(size_t size, int& index);
    void keepArena(ThreadPlace place, int index);
    void freeToArena(void* block);
    void* allocateCacheRecord();

    const SetUpCalls* calls_ = nullptr;
    std::atomic<State> state_{State::Unset};
    RecursiveSpinLock lock_;
    int arenaLimit_ = 0;
    ThreadCache* caches_[kMaxCaches] = {};
    DWORD tlsIndex_ = 0;
    std::atomic<Arena*> arenas_[kMaxArenas + 1] = {};
};

}  // namespace vantry_alloc
