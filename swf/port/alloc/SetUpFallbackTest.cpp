// A pool that cannot be set up serves from the process heap, and a thread that cannot record its
// cache runs on arena 0, instead of ending the host process.
#include "AllocTesting.h"
#include "Arena.h"
#include "Pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using alloc_testing::FreshPool;
using vantry_alloc::Arena;
using vantry_alloc::SetUpCalls;

size_t pageSize() { return 4096; }
size_t oddPageSize() { return 3000; }
DWORD tlsAlloc() { return TlsAlloc(); }
DWORD failingTlsAlloc() { return TLS_OUT_OF_INDEXES; }
BOOL tlsSetValue(DWORD index, void* value) { return TlsSetValue(index, value); }
BOOL failingTlsSetValue(DWORD, void*) { return FALSE; }
Arena* noArena(size_t) { return nullptr; }

struct FailingSetUp {
    std::string name;
    SetUpCalls calls;
};

TEST(SetUpFallback, APoolThatCannotBeSetUpServesFromTheProcessHeap) {
    // Static storage, because FreshPool receives the address of each entry's calls and they stay
    // valid after the test body returns. Each row spoils one call and leaves the other three
    // working, so a failure points at a single set-up step.
    static const std::vector<FailingSetUp> cases{
        {"page size not a power of two", {oddPageSize, tlsAlloc, tlsSetValue, Arena::Create}},
        {"no TLS index", {pageSize, failingTlsAlloc, tlsSetValue, Arena::Create}},
        {"no first arena", {pageSize, tlsAlloc, tlsSetValue, noArena}},
    };
    for (const FailingSetUp& failing : cases) {
        auto& pool = FreshPool(&failing.calls);
        EXPECT_TRUE(pool.FallsBackToHeap()) << failing.name;
        std::vector<void*> blocks;
        // The sizes fall on different sides of the normal pool's limits: 0 still has to give a
        // real block, 17 is just past the smallest bin, 9000 is above the 8200 usable bytes a
        // thread cache accepts, and 400000 is far larger.
        for (size_t size : {0u, 17u, 9000u, 400000u}) {
            void* block = pool.Allocate(size);
            ASSERT_NE(block, nullptr) << failing.name;
            EXPECT_GE(HeapSize(GetProcessHeap(), 0, block), size) << failing.name;
            blocks.push_back(block);
        }
        for (void* block : blocks) pool.Free(block);
        EXPECT_TRUE(HeapValidate(GetProcessHeap(), 0, nullptr)) << failing.name;
        // With a 32-bit size_t this asks for 4294967287 bytes. The request must come back as null,
        // neither wrapping round to a small block nor ending the process.
        EXPECT_EQ(pool.Allocate(~size_t{0} - 8), nullptr) << failing.name;
        pool.Free(nullptr);
    }
}

TEST(SetUpFallback, AThreadWhoseTlsValueCannotBeSetRunsWithoutACacheOnArena0) {
    static const SetUpCalls calls{pageSize, tlsAlloc, failingTlsSetValue, Arena::Create};
    auto& pool = FreshPool(&calls);
    ASSERT_FALSE(pool.FallsBackToHeap());
    void* first = pool.Allocate(64);
    // Nothing was stored, so the value is still the 0 a new TLS index starts with. A thread turned
    // away by the cache limit reads -1 instead.
    EXPECT_EQ(pool.ThreadValue(), 0);
    EXPECT_EQ(pool.CacheOfThisThread(), nullptr);
    EXPECT_EQ(Arena::OwnerOf(first), pool.ArenaAt(0));
    // Measured while first is live, so the rounds below work on other blocks and any lasting
    // growth shows against this figure.
    const size_t footprint = pool.ArenaAt(0)->Footprint();
    // The caches it could not keep are given back each time, not left behind.
    for (int i = 0; i < 1000; ++i) pool.Free(pool.Allocate(64));
    pool.Free(first);
    EXPECT_EQ(pool.ArenaAt(0)->Footprint(), footprint);
    // Without a cache the freed block went straight back to arena 0, which hands out the same
    // address again.
    EXPECT_EQ(pool.Allocate(64), first);
}

}  // namespace
