#include "Pool.h"

#include "Arena.h"
#include "ProcessParameters.h"
#include "ThreadCache.h"

#include <algorithm>
#include <cstring>

namespace vantry_alloc {
namespace {

size_t systemPageSize() { return Parameters().pageSize; }
DWORD systemTlsAlloc() { return TlsAlloc(); }
BOOL systemTlsSetValue(DWORD index, void* value) { return TlsSetValue(index, value); }

constexpr SetUpCalls kSystemCalls{systemPageSize, systemTlsAlloc, systemTlsSetValue, Arena::Create};

constexpr size_t kSmallestRequest = 16;

// Each cache gets cache lines of its own: caches made one after another would otherwise share
// lines, and every allocation of one thread would invalidate its neighbour's counters.
constexpr size_t kCacheLine = 64;
constexpr size_t kCacheRecordBytes = sizeof(ThreadCache) + 2 * kCacheLine;

ThreadCache* cacheIn(void* record) {
    const uintptr_t address = reinterpret_cast<uintptr_t>(record);
    return reinterpret_cast<ThreadCache*>((address + kCacheLine - 1) & ~uintptr_t{kCacheLine - 1});
}

void* tlsValue(intptr_t value) { return reinterpret_cast<void*>(value); }

// Gives blocks back to the arenas that made them, an arena's blocks together under one taking
// of its lock: a cache's trim returns a few hundred blocks of several arenas (its own thread's
// and those other threads made), and taking a lock once per block made the trimming thread and
// the arenas' own threads queue for them again and again. One lock is held at a time, so two
// returns never wait on each other.
class ArenaReturn {
public:
    ArenaReturn() = default;
    ArenaReturn(const ArenaReturn&) = delete;
    ArenaReturn& operator=(const ArenaReturn&) = delete;
    ~ArenaReturn() { flush(); }

    void Free(void* block) {
        if (count_ == kBatch) flush();
        blocks_[count_++] = {Arena::OwnerOf(block), block};
    }

private:
    static constexpr size_t kBatch = 128;
    struct Owned {
        Arena* arena;
        void* block;
    };

    void flush() {
        std::sort(blocks_, blocks_ + count_, [](const Owned& x, const Owned& y) { return x.arena < y.arena; });
        for (size_t first = 0; first < count_;) {
            Arena* arena = blocks_[first].arena;
            SpinLockHolder holder(arena->Lock());
            for (; first < count_ && blocks_[first].arena == arena; ++first) arena->Free(blocks_[first].block);
        }
        count_ = 0;
    }

    Owned blocks_[kBatch];
    size_t count_ = 0;
};

}  // namespace

const SetUpCalls& Pool::setUpCalls() const { return calls_ != nullptr ? *calls_ : kSystemCalls; }

Pool::State Pool::setUp() {
    const State state = state_.load(std::memory_order_acquire);
    if (state != State::Unset) return state;
    Parameters();
    SpinLockHolder holder(GlobalLock());
    if (state_.load(std::memory_order_relaxed) != State::Unset) return state_.load(std::memory_order_relaxed);
    const SetUpCalls& calls = setUpCalls();
    // Any failure here leaves the pool unusable; the process heap then serves every block, and
    // since this is decided before the first block exists, a free never has to guess its source.
    const size_t pageSize = calls.pageSize();
    Arena* first = nullptr;
    if (pageSize != 0 && (pageSize & (pageSize - 1)) == 0) {
        tlsIndex_ = calls.tlsAlloc();
        if (tlsIndex_ != TLS_OUT_OF_INDEXES) {
            first = calls.createArena(0);
            if (first == nullptr) TlsFree(tlsIndex_);
        }
    }
    if (first == nullptr) {
        state_.store(State::Heap, std::memory_order_release);
        return State::Heap;
    }
    arenas_[0].store(first, std::memory_order_release);
    arenaLimit_ = kMaxArenas;
    state_.store(State::Pooled, std::memory_order_release);
    return State::Pooled;
}

void* Pool::Allocate(size_t size) {
    if (size < kSmallestRequest) size = kSmallestRequest;
    if (setUp() == State::Heap) return HeapAlloc(GetProcessHeap(), 0, size);
    const ThreadPlace place = threadPlace();
    if (place.cache != nullptr && size <= ThreadCache::kLargestBlock) {
        const size_t bin = ThreadCache::BinFor(size);
        // A miss still asks the arena for the whole bin size, so the block can come back here.
        size = ThreadCache::BinSize(bin);
        if (void* block = place.cache->Take(bin)) return block;
    }
    return fromArena(place, size);
}

void Pool::Free(void* block) {
    if (block == nullptr) return;
    if (setUp() == State::Heap) {
        HeapFree(GetProcessHeap(), 0, block);
        return;
    }
    const ThreadPlace place = threadPlace();
    const size_t usable = Chunk::OfMemory(block)->UsableSize();
    if (place.cache == nullptr || usable < kSmallestRequest || usable > ThreadCache::kLargestCachedUsable) {
        freeToArena(block);
        return;
    }
    place.cache->Put(block, usable);
    if (place.cache->Full()) {
        ArenaReturn giveBack;
        place.cache->Trim([&giveBack](void* oldest) { giveBack.Free(oldest); });
    }
}

Pool::ThreadPlace Pool::threadPlace() {
    // TlsGetValue clears the thread's last error, which a caller may still want to read.
    const DWORD lastError = GetLastError();
    const intptr_t value = reinterpret_cast<intptr_t>(TlsGetValue(tlsIndex_));
    SetLastError(lastError);
    if (value > 0) {
        ThreadCache* cache = caches_[value - 1];
        return {cache, cache->PreferredArena()};
    }
    if (value < 0) return {nullptr, static_cast<int>(-(value + 1))};
    return newThreadPlace();
}

Pool::ThreadPlace Pool::newThreadPlace() {
    const SetUpCalls& calls = setUpCalls();
    lock_.Lock();
    int slot = 0;
    while (slot < kMaxCaches && caches_[slot] != nullptr) ++slot;
    void* record = slot < kMaxCaches ? allocateCacheRecord() : nullptr;
    if (record == nullptr) {
        lock_.Unlock();
        calls.tlsSetValue(tlsIndex_, tlsValue(-1));
        return {nullptr, 0};
    }
    auto* cache = cacheIn(record);
    const DWORD thread = GetCurrentThreadId();
    cache->Start(static_cast<int>(thread % static_cast<DWORD>(ArenaCount())), thread);
    caches_[slot] = cache;
    lock_.Unlock();
    if (!calls.tlsSetValue(tlsIndex_, tlsValue(slot + 1))) {
        // A thread that cannot record its cache could never find it again: it runs on arena 0.
        lock_.Lock();
        caches_[slot] = nullptr;
        lock_.Unlock();
        freeToArena(record);
        return {nullptr, 0};
    }
    return {cache, cache->PreferredArena()};
}

void* Pool::allocateCacheRecord() {
    Arena* first = ArenaAt(0);
    SpinLockHolder holder(first->Lock());
    void* record = first->Allocate(kCacheRecordBytes);
    if (record != nullptr) std::memset(record, 0, kCacheRecordBytes);
    return record;
}

void* Pool::fromArena(ThreadPlace place, size_t size) {
    Arena* arena = lockArena(place, size);
    void* block = arena->Allocate(size);
    arena->Lock().Unlock();
    return block;
}

Arena* Pool::lockArena(ThreadPlace place, size_t size) {
    int first = place.arena;
    Arena* arena = ArenaAt(first);
    if (arena == nullptr) arena = ArenaAt(first = 0);
    if (arena->Lock().TryLock()) return arena;
    // Busy: the arenas after it in table order, then those before it.
    for (int step = 1; step < kMaxArenas; ++step) {
        const int index = (first + step) % kMaxArenas;
        Arena* other = ArenaAt(index);
        if (other != nullptr && other->Lock().TryLock()) {
            keepArena(place, index);
            return other;
        }
    }
    int index = 0;
    if (Arena* added = addArena(size, index)) {
        keepArena(place, index);
        return added;
    }
    arena->Lock().Lock();
    return arena;
}

Arena* Pool::addArena(size_t size, int& index) {
    if (ArenaCount() >= arenaLimit_) return nullptr;
    Arena* fresh = Arena::Create(size);
    if (fresh == nullptr) return nullptr;
    {
        SpinLockHolder holder(lock_);
        for (int i = 0; i < kMaxArenas; ++i) {
            if (ArenaAt(i) != nullptr) continue;
            fresh->Lock().Lock();
            arenas_[i].store(fresh, std::memory_order_release);
            index = i;
            return fresh;
        }
    }
    fresh->Destroy();
    return nullptr;
}

void Pool::keepArena(ThreadPlace place, int index) {
    if (place.cache != nullptr) {
        place.cache->SetPreferredArena(index);
        return;
    }
    setUpCalls().tlsSetValue(tlsIndex_, tlsValue(-(index + 1)));
}

void Pool::freeToArena(void* block) {
    Arena* arena = Arena::OwnerOf(block);
    SpinLockHolder holder(arena->Lock());
    arena->Free(block);
}

int Pool::ArenaCount() const {
    int count = 0;
    while (count < kMaxArenas && ArenaAt(count) != nullptr) ++count;
    return count;
}

bool Pool::FallsBackToHeap() { return setUp() == State::Heap; }

intptr_t Pool::ThreadValue() {
    if (setUp() == State::Heap) return 0;
    return reinterpret_cast<intptr_t>(TlsGetValue(tlsIndex_));
}

ThreadCache* Pool::CacheOfThisThread() {
    const intptr_t value = ThreadValue();
    return value > 0 ? caches_[value - 1] : nullptr;
}

}  // namespace vantry_alloc
