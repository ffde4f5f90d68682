// When the address space runs out, the pool says so with a null block (a throw from the
// operators) and serves again once memory was given back.
#include "AllocTesting.h"
#include "Pool.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr size_t kMiB = 1024 * 1024;

TEST(PoolExhaustion, RunningOutOfAddressSpaceGivesNullAndRecovers) {
    vantry_alloc::Pool& pool = alloc_testing::FreshPool();
    std::vector<void*> blocks;
    // Committed but never touched, so the system lends address space and no memory.
    while (blocks.size() < 4096 / 64) {
        void* block = pool.Allocate(64 * kMiB);
        if (block == nullptr) break;
        blocks.push_back(block);
    }
    ASSERT_LT(blocks.size(), 4096u / 64) << "the address space did not run out";
    EXPECT_GT(blocks.size(), 0u);
    EXPECT_EQ(pool.Allocate(64 * kMiB), nullptr);
    for (void* block : blocks) pool.Free(block);
    void* again = pool.Allocate(64 * kMiB);
    EXPECT_NE(again, nullptr);
    pool.Free(again);
}

}  // namespace
