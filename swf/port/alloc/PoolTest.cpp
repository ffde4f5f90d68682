// The pool's allocation and free as the module's operators reach them.
#include "Pool.h"

#include "AllocTesting.h"
#include "Arena.h"
#include "Chunk.h"
#include "ProcessPool.h"
#include "ThreadCache.h"
#include "vantryalloc/PoolAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>

namespace {

using alloc_testing::FreshPool;
using vantry_alloc::Arena;
using vantry_alloc::Chunk;
using vantry_alloc::Pool;

// Reads the size from the chunk header, so it shows what the pool granted, not what was asked; a
// freed chunk gives 0.
size_t usable(void* block) { return Chunk::OfMemory(block)->UsableSize(); }

TEST(PoolAllocation, ZeroBytesGiveDistinct16ByteBlocks) {
    Pool& pool = FreshPool();
    void* first = pool.Allocate(0);
    void* second = pool.Allocate(0);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(usable(first), 16u);
    // Read back through a volatile, the pointer is really tested; the compiler could otherwise
    // assume that a throwing new never returns null.
    void* volatile fromOperator = ::operator new(0);
    EXPECT_NE(fromOperator, nullptr);
    ::operator delete(fromOperator);
    pool.Free(first);
    pool.Free(second);
}

// Allocate raises 17 to its bin's 32 bytes, and Free files the block by its usable size. A request
// for 20 rounds up to the same bin, whose one cached block is this one.
TEST(PoolAllocation, SeventeenBytesComeFromThe32ByteBinAndReturnFor20) {
    Pool& pool = FreshPool();
    void* block = pool.Allocate(17);
    EXPECT_EQ(usable(block), 32u);
    pool.Free(block);
    EXPECT_EQ(pool.Allocate(20), block);
}

TEST(PoolAllocation, BlocksAreEightByteAlignedAndLargeEnough) {
    Pool& pool = FreshPool();
    // The last two sizes pad to more than kDirectThreshold (262144): 300000 becomes 300008.
    for (size_t size : {1u, 7u, 8u, 9u, 100u, 240u, 241u, 4000u, 8192u, 8193u, 70000u, 300000u, 2000000u}) {
        void* block = pool.Allocate(size);
        ASSERT_NE(block, nullptr) << size;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 8, 0u) << size;
        EXPECT_GE(usable(block), size) << size;
        pool.Free(block);
    }
}

TEST(PoolAllocation, BlocksOf9000BytesNeverEnterACache) {
    Pool& pool = FreshPool();
    // The thread has no cache until its first allocation, and CacheOfThisThread would return null
    // below.
    pool.Free(pool.Allocate(16));
    const size_t held = pool.CacheOfThisThread()->BytesHeld();
    void* block = pool.Allocate(9000);
    pool.Free(block);
    EXPECT_EQ(pool.CacheOfThisThread()->BytesHeld(), held);
    EXPECT_FALSE(Chunk::OfMemory(block)->InUse());
}

TEST(PoolAllocation, NullFreeDoesNothing) {
    Pool& pool = FreshPool();
    pool.Free(nullptr);
    vantry_alloc::Release(nullptr);
    ::operator delete(nullptr);
    // Free returns on null before it looks up the thread's place, so no cache is made. ThreadValue
    // sets the pool up itself, and a new TLS slot reads 0.
    EXPECT_EQ(pool.ThreadValue(), 0);
}

// Requests this close to 4 GiB fail before any arithmetic on them could wrap around.
TEST(PoolAllocation, SizesCloseTo4GiBFailWithoutTouchingMemory) {
    Pool& pool = FreshPool();
    // Creates arena 0 and this thread's cache record first, so that neither is missing from the
    // footprint taken next.
    pool.Free(pool.Allocate(16));
    const size_t footprint = pool.ArenaAt(0)->Footprint();
    // With a 32-bit size_t, PaddedSize would wrap the largest request, 0xFFFFFFFF, round to a
    // chunk of only 8 bytes.
    for (size_t size : {~size_t{0}, ~size_t{0} - 64, ~size_t{0} - 4096, size_t{0xC0000000}}) {
        EXPECT_EQ(pool.Allocate(size), nullptr) << size;
        EXPECT_EQ(vantry_alloc::AllocateOrNull(size), nullptr) << size;
        EXPECT_EQ(::operator new(size, std::nothrow), nullptr) << size;
        EXPECT_THROW(static_cast<void>(::operator new(size)), std::bad_alloc) << size;
        EXPECT_THROW(static_cast<void>(::operator new[](size)), std::bad_alloc) << size;
    }
    EXPECT_EQ(pool.ArenaAt(0)->Footprint(), footprint);
}

TEST(PoolAllocation, TheModulesOperatorsServeFromTheProcessPool) {
    Pool& pool = vantry_alloc::ProcessPool();
    void* volatile block = ::operator new(100);
    // A positive value is the thread's cache slot plus one; a negative one would mean a thread
    // running without a cache.
    EXPECT_GT(pool.ThreadValue(), 0);
    Arena* owner = Arena::OwnerOf(block);
    bool ownedByPool = false;
    for (int i = 0; i < pool.ArenaCount(); ++i) ownedByPool |= pool.ArenaAt(i) == owner;
    EXPECT_TRUE(ownedByPool);
    ::operator delete(block);
}

// TlsGetValue sets the last error to success, so this holds only because threadPlace saves the
// code and puts it back.
TEST(PoolAllocation, AnAllocationKeepsTheThreadsLastError) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    void* block = vantry_alloc::AllocateOrNull(64);
    vantry_alloc::Release(block);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

}  // namespace
