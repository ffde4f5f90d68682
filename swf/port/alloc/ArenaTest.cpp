// One arena's heap: where large requests are cut, and what goes back to the system.
#include "Arena.h"

#include "AllocTesting.h"
#include "Chunk.h"
#include "ProcessParameters.h"
#include "support/TestDepth.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace {

using alloc_testing::QueryMemory;
using vantry_alloc::Arena;
using vantry_alloc::Chunk;
using vantry_alloc::kGranularity;

constexpr size_t kKiB = 1024;

// An arena used by one test's thread only, held locked as the pool holds it.
class ArenaTest : public ::testing::Test {
protected:
    void SetUp() override {
        arena = Arena::Create(0);
        ASSERT_NE(arena, nullptr);
        arena->Lock().Lock();
    }
    void TearDown() override {
        arena->Lock().Unlock();
        arena->Destroy();
    }
    Arena* arena = nullptr;
};

TEST_F(ArenaTest, A300KiBRequestIsCutFromALargerTop) {
    const Chunk* top = arena->Top();
    const size_t topSize = arena->TopSize();
    const size_t footprint = arena->Footprint();
    void* block = arena->Allocate(300 * kKiB);
    EXPECT_EQ(Chunk::OfMemory(block), top);
    EXPECT_EQ(arena->TopSize(), topSize - vantry_alloc::PaddedSize(300 * kKiB));
    EXPECT_EQ(arena->Footprint(), footprint);
    EXPECT_TRUE(arena->HoldsInRegions(block));
    arena->Free(block);
    EXPECT_EQ(arena->Top(), top);
}

// A request that no free chunk and not the top can hold gets a region of its own, in whole
// granularity units, which the free gives back to the system.
TEST_F(ArenaTest, ARequestThatFitsNowhereGetsARegionReleasedOnFree) {
    void* filler = arena->Allocate(900 * kKiB);
    struct Case {
        size_t request;
        size_t region;
    };
    for (const Case& c : {Case{256 * kKiB - 8, kGranularity}, Case{2 * kGranularity, 3 * kGranularity},
                          Case{5 * kGranularity - 100, 5 * kGranularity}}) {
        const size_t footprint = arena->Footprint();
        void* block = arena->Allocate(c.request);
        ASSERT_NE(block, nullptr) << c.request;
        EXPECT_FALSE(arena->HoldsInRegions(block));
        const MEMORY_BASIC_INFORMATION region = QueryMemory(block);
        EXPECT_EQ(region.AllocationBase, Chunk::OfMemory(block));
        EXPECT_EQ(region.RegionSize, c.region) << c.request;
        EXPECT_EQ(arena->Footprint(), footprint + c.region);
        arena->Free(block);
        EXPECT_EQ(QueryMemory(region.AllocationBase).State, static_cast<DWORD>(MEM_FREE)) << c.request;
        EXPECT_EQ(arena->Footprint(), footprint);
    }
    arena->Free(filler);
}

// Blocks below the direct-mapping threshold grow the arena by regions; once they are freed, the
// top shrinks back and what it gave up is free address space again.
TEST_F(ArenaTest, FreedMemoryBeyondTheTrimThresholdGoesBackToTheSystem) {
    std::vector<void*> blocks;
    while (arena->Footprint() < 6 * kGranularity) blocks.push_back(arena->Allocate(200 * kKiB));
    const size_t peak = arena->Footprint();
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) arena->Free(*it);
    EXPECT_LT(arena->Footprint(), peak);
    EXPECT_LE(arena->TopSize(), vantry_alloc::kTrimThreshold);
    int released = 0;
    for (void* block : blocks) {
        if (arena->HoldsInRegions(block)) continue;
        EXPECT_EQ(QueryMemory(block).State, static_cast<DWORD>(MEM_FREE));
        ++released;
    }
    EXPECT_GT(released, 0);
}

TEST_F(ArenaTest, FreedNeighboursMergeAndServeALargerRequest) {
    void* first = arena->Allocate(1000);
    void* second = arena->Allocate(3000);
    void* fence = arena->Allocate(100);
    arena->Free(first);
    arena->Free(second);
    EXPECT_EQ(arena->Allocate(3900), first);
    void* small = arena->Allocate(40);
    EXPECT_GT(small, first);
    EXPECT_LT(small, fence);
    arena->Free(small);
    arena->Free(first);
    arena->Free(fence);
}

// A region that became wholly free while the top lies elsewhere goes back to the system after
// the next 4095 frees of large chunks. The address space after each region is taken first, so
// the arena cannot simply grow its top region and must add regions of its own.
TEST_F(ArenaTest, AWhollyFreeRegionIsReleasedAfterTheReleaseCheckInterval) {
    std::vector<char*> taken;
    auto takeSpaceAfterTop = [&] {
        const MEMORY_BASIC_INFORMATION top = QueryMemory(arena->Top());
        char* end = static_cast<char*>(top.BaseAddress) + top.RegionSize;
        if (char* space = static_cast<char*>(VirtualAlloc(end, kGranularity, MEM_RESERVE, PAGE_NOACCESS)))
            taken.push_back(space);
    };
    // Leaves a top of 16 bytes, which becomes a free chunk too small for any later request.
    auto fillTop = [&] { return arena->Allocate(arena->TopSize() - 24); };
    void* firstRegion = fillTop();
    takeSpaceAfterTop();
    void* second = arena->Allocate(200 * kKiB);
    ASSERT_EQ(arena->RegionCount(), 2u);
    void* secondFill = fillTop();
    takeSpaceAfterTop();
    void* third = arena->Allocate(200 * kKiB);
    ASSERT_EQ(arena->RegionCount(), 3u);
    std::vector<void*> large;
    std::vector<void*> separators;
    for (unsigned i = 0; i < vantry_alloc::kReleaseCheckInterval; ++i) {
        large.push_back(arena->Allocate(300));
        separators.push_back(arena->Allocate(16));
    }
    char* secondBase = Chunk::OfMemory(second)->Address();
    arena->Free(second);
    arena->Free(secondFill);
    EXPECT_EQ(arena->RegionCount(), 3u);
    EXPECT_EQ(QueryMemory(secondBase).State, static_cast<DWORD>(MEM_COMMIT));
    for (void* block : large) arena->Free(block);
    EXPECT_EQ(arena->RegionCount(), 2u);
    EXPECT_EQ(QueryMemory(secondBase).State, static_cast<DWORD>(MEM_FREE));
    for (void* block : separators) arena->Free(block);
    arena->Free(third);
    arena->Free(firstRegion);
    for (char* space : taken) VirtualFree(space, 0, MEM_RELEASE);
}

// Calls `touch` for the first and last 16 bytes of a block, which is where a heap that
// misplaced a block would overwrite it, and keeps the test quick.
template <typename Touch>
void touchEnds(size_t size, Touch&& touch) {
    for (size_t i = 0; i < size; i = (i == 15 && size > 48) ? size - 16 : i + 1) touch(i);
}

// Random sizes across the small bins, the tree bins and the top, freed in random order: no two
// live blocks overlap, every block keeps what was written into it, and once all are free the
// arena's first region is one top chunk again.
TEST_F(ArenaTest, RandomBlocksStayApartAndMergeBackIntoTheTop) {
    const Chunk* initialTop = arena->Top();
    std::mt19937 random(5);
    std::map<uint8_t*, size_t> live;
    int overlaps = 0;
    int damaged = 0;
    auto release = [&](std::map<uint8_t*, size_t>::iterator it) {
        touchEnds(it->second,
                  [&](size_t i) { damaged += it->first[i] != static_cast<uint8_t>(i ^ it->second); });
        arena->Free(it->first);
        live.erase(it);
    };
    const int kSteps = testing_support::testDepth(20000, 200000);
    for (int step = 0; step < kSteps; ++step) {
        if (!live.empty() && (live.size() > 300 || random() % 2 == 0)) {
            auto it = live.lower_bound(reinterpret_cast<uint8_t*>(random()));
            release(it == live.end() ? live.begin() : it);
            continue;
        }
        const size_t size = random() % 3 == 0 ? random() % 200000 : random() % 600;
        auto* block = static_cast<uint8_t*>(arena->Allocate(size));
        ASSERT_NE(block, nullptr);
        auto next = live.lower_bound(block);
        if (next != live.end() && next->first < block + size) ++overlaps;
        if (next != live.begin() && std::prev(next)->first + std::prev(next)->second > block) ++overlaps;
        touchEnds(size, [&](size_t i) { block[i] = static_cast<uint8_t>(i ^ size); });
        live.emplace(block, size);
    }
    EXPECT_EQ(overlaps, 0);
    while (!live.empty()) release(live.begin());
    EXPECT_EQ(damaged, 0);
    if (arena->RegionCount() == 1) {
        EXPECT_EQ(arena->Top(), initialTop);
    }
}

}  // namespace
