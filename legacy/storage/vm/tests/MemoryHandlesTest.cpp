/*
 * Checks the fixed-block calls and the movable-handle calls of the memory interface at their size
 * limits. Fixed blocks are used through plain pointers and given back with MMGlobalFixFree, while
 * handles go through MMGetPointer and MMResizeHandle and are freed with GlobalFree.
 */
#include "brkvm/BRKVM32CJK.h"

#include <gtest/gtest.h>
#include <string.h>

namespace {

using brkvm::toCode;
using brkvm::VMError;

TEST(MemoryHandles, FixedBlocksHoldUpTo65531Bytes) {
    struct Case {
        uint16_t size;
        bool granted;
    };
    // Size 0 must still give a real block, and 65531 is the last size granted, four below the
    // uint16_t maximum.
    for (const Case& c : {Case{0, true}, Case{1, true}, Case{4096, true}, Case{65531, true},
                          Case{65532, false}, Case{65535, false}}) {
        SCOPED_TRACE(c.size);
        void* block = MMGlobalFixAlloc(c.size);
        EXPECT_EQ(block != nullptr, c.granted);
        if (!block) continue;
        memset(block, 0xA5, c.size);
        EXPECT_EQ(MMGlobalFixFree(block), toCode(VMError::None));
    }
}

TEST(MemoryHandles, ReallocatedFixedBlockKeepsItsBytes) {
    auto* block = static_cast<char*>(MMGlobalFixAlloc(16));
    ASSERT_NE(block, nullptr);
    strcpy(block, "fifteen chars..");
    auto* grown = static_cast<char*>(MMGlobalFixReAlloc(block, 60000));
    ASSERT_NE(grown, nullptr);
    EXPECT_STREQ(grown, "fifteen chars..");
    // Writing the last of the 60000 bytes shows that the block really grew.
    grown[59999] = 'x';
    // Too large a size refuses and leaves the block as it was.
    EXPECT_EQ(MMGlobalFixReAlloc(grown, 65532), nullptr);
    EXPECT_STREQ(grown, "fifteen chars..");
    auto* shrunk = static_cast<char*>(MMGlobalFixReAlloc(grown, 16));
    ASSERT_NE(shrunk, nullptr);
    EXPECT_STREQ(shrunk, "fifteen chars..");
    MMGlobalFixFree(shrunk);
}

TEST(MemoryHandles, LargestBlockAndResizing) {
    uint16_t size = 1;
    HGLOBAL largest = MMAllocLargest(&size);
    ASSERT_NE(largest, nullptr);
    // 63488 is 31 * 2048, the highest multiple of 2048 that fits in uint16_t, since 32 * 2048 is
    // 65536. The 1 passed in is overwritten.
    EXPECT_EQ(size, 63488);
    EXPECT_EQ(size % 2048, 0);
    EXPECT_GE(GlobalSize(largest), size);
    void* address = MMGetPointer(largest);
    ASSERT_NE(address, nullptr);
    // MMGetPointer leaves the block unlocked.
    EXPECT_EQ(GlobalFlags(largest) & GMEM_LOCKCOUNT, 0u);

    // The handle goes in by address, so later calls must use largest as it stands after the
    // resize. 100000 is beyond any 16-bit size.
    EXPECT_EQ(MMResizeHandle(&largest, 100000), toCode(VMError::None));
    EXPECT_GE(GlobalSize(largest), 100000u);
    EXPECT_EQ(MMResizeHandle(nullptr, 10), toCode(VMError::ResizeFailed));
    HGLOBAL none = nullptr;
    EXPECT_EQ(MMResizeHandle(&none, 10), toCode(VMError::ResizeFailed));
    EXPECT_EQ(MMGetPointer(nullptr), nullptr);
    GlobalFree(largest);
}

}  // namespace
