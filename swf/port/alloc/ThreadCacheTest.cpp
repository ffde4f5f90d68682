// The per-thread caches: their trimming by age, blocks freed across threads, and the limit of
// 256 caches.
#include "ThreadCache.h"

#include "AllocTesting.h"
#include "Arena.h"
#include "Pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

using alloc_testing::FreshPool;
using alloc_testing::RunThreads;
using vantry_alloc::Arena;
using vantry_alloc::Pool;
using vantry_alloc::ThreadCache;

// The largest cached size, bin 9. Sixty-four such blocks make 524288 bytes, exactly kTrimAt, so
// the 64th free is the one that fills the cache.
constexpr size_t kBlock = 8192;

TEST(ThreadCacheTrim, Caching512KiBGivesTheOldestBackUntilLessIsHeld) {
    Pool& pool = FreshPool();
    std::vector<void*> blocks;
    for (int i = 0; i < 64; ++i) blocks.push_back(pool.Allocate(kBlock));
    ThreadCache* cache = pool.CacheOfThisThread();
    for (int i = 0; i < 63; ++i) pool.Free(blocks[i]);
    EXPECT_EQ(cache->BytesHeld(), 63 * kBlock);
    // The blocks carry stamps 1 to 64. Trimming at age 64 releases nothing, as the oldest is only
    // 63 frees old; at age 32 it releases stamps 1 to 32. That leaves 32 blocks, or 262144 bytes.
    pool.Free(blocks[63]);
    ASSERT_LT(cache->BytesHeld(), ThreadCache::kTrimAt);
    // The newest stayed, newest first; the oldest went back to the arena.
    const size_t kept = cache->BytesHeld() / kBlock;
    EXPECT_GT(kept, 0u);
    for (size_t i = 0; i < kept; ++i) EXPECT_EQ(pool.Allocate(kBlock), blocks[63 - i]) << i;
    EXPECT_EQ(cache->BytesHeld(), 0u);
    // With 32 kept, this frees blocks[32] to blocks[63], the ones the loop above took out again.
    for (size_t i = 0; i < kept; ++i) pool.Free(blocks[63 - kept + 1 + i]);
}

TEST(ThreadCacheTrim, ABlockFreedByAnotherThreadJoinsThatThreadsCache) {
    Pool& pool = FreshPool();
    void* block = nullptr;
    RunThreads(1, [&](int) { block = pool.Allocate(500); });
    pool.Free(block);
    // A request for 500 bytes is served from bin 5, so 512 is counted. The 400 below also rounds
    // up to bin 5, because bin 4 holds only 256, and so finds this block.
    EXPECT_EQ(pool.CacheOfThisThread()->BytesHeld(), 512u);
    EXPECT_EQ(pool.Allocate(400), block);
}

TEST(ThreadCacheLimit, The257thThreadRunsWithoutACacheOnArena0) {
    Pool& pool = FreshPool();
    // Manual reset, so one SetEvent lets all the waiting threads go; an auto-reset event would
    // wake just one.
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<int> cached{0};
    std::atomic<int> ready{0};
    intptr_t lastValue = 0;
    void* lastBlock = nullptr;
    Arena* lastArena = nullptr;
    RunThreads(Pool::kMaxCaches + 1, [&](int index) {
        if (index == Pool::kMaxCaches) {
            // Starts once every other thread holds its cache.
            while (ready.load() < Pool::kMaxCaches) Sleep(1);
            lastBlock = pool.Allocate(64);
            // Read on the thread itself, since the value belongs to the calling thread. The
            // results go into plain variables that the test looks at only after RunThreads.
            lastValue = pool.ThreadValue();
            lastArena = Arena::OwnerOf(lastBlock);
            pool.Free(lastBlock);
            SetEvent(release);
            return;
        }
        void* block = pool.Allocate(64);
        if (pool.ThreadValue() > 0) ++cached;
        // Counted after the allocation, so ready reaches kMaxCaches only when every other thread
        // has been through the pool.
        ++ready;
        // Keeps these threads alive with their caches until the last one has made its allocation.
        WaitForSingleObject(release, INFINITE);
        pool.Free(block);
    });
    CloseHandle(release);
    EXPECT_EQ(cached.load(), Pool::kMaxCaches);
    // Tells a thread refused by the limit apart from one whose value could not be stored, which
    // reads 0.
    EXPECT_EQ(lastValue, -1);
    EXPECT_EQ(lastArena, pool.ArenaAt(0));
}

}  // namespace
