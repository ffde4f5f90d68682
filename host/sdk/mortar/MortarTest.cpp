/*
 * Checks the allocator through its live-block count. Each test reads the count first and compares
 * with that reading, so blocks held elsewhere do not disturb it.
 */
#include "mortar/inspect/MortarInspect.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Mortar, BlocksAreCountedUntilFreed) {
    const std::int32_t before = MortarLiveBlocks();
    void* block = MortarAlloc(24);
    ASSERT_NE(block, nullptr);
    EXPECT_GE(MortarSize(block), 24u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 8, 0u);
    EXPECT_EQ(MortarLiveBlocks(), before + 1);
    MortarFree(block);
    // Freeing null must leave the count alone, so the two frees together lower it by one.
    MortarFree(nullptr);
    EXPECT_EQ(MortarLiveBlocks(), before);
    EXPECT_EQ(MortarSize(nullptr), 0u);
}

TEST(Mortar, ReallocKeepsTheBytesAndTheCount) {
    const std::int32_t before = MortarLiveBlocks();
    auto* block = static_cast<char*>(MortarRealloc(nullptr, 4));  // null allocates
    ASSERT_NE(block, nullptr);
    // Four bytes take in the terminating zero, which the string comparisons after the reallocation
    // depend on.
    std::memcpy(block, "abc", 4);
    block = static_cast<char*>(MortarRealloc(block, 4096));
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(block, "abc");
    EXPECT_EQ(MortarLiveBlocks(), before + 1);

    // A request the heap cannot meet answers null and leaves the block as it was.
    EXPECT_EQ(MortarRealloc(block, 0xFFFFFF00u), nullptr);
    EXPECT_STREQ(block, "abc");
    EXPECT_EQ(MortarAlloc(0xFFFFFF00u), nullptr);
    EXPECT_EQ(MortarLiveBlocks(), before + 1);
    // The refused request left this block owned by the test, so it still has to be freed.
    MortarFree(block);
    EXPECT_EQ(MortarLiveBlocks(), before);
}

}  // namespace
