// Corruption the pool detects ends the process with a message on the standard error stream:
// going on would damage the host's memory.
#include "Chunk.h"
#include "vantryalloc/PoolAllocator.h"

#include <gtest/gtest.h>

namespace {

using vantry_alloc::AllocateOrNull;
using vantry_alloc::Chunk;
using vantry_alloc::Release;

// The threadsafe style starts the test program anew for each death statement, so the damaged heap
// lives only in that child process.
class CorruptionDeathTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// AbortOnCorruption prints the block's address through %p, and \w+ stands for it because it
// differs between runs.
TEST_F(CorruptionDeathTest, FreeingA100ByteBlockTwiceInARowEndsTheProcess) {
    EXPECT_DEATH(
        {
            void* block = AllocateOrNull(100);
            Release(block);
            Release(block);
        },
        "Attempt to free already freed memory block \\w+ - aborting!");
}

// After the first release the chunk is no longer in use, so UsableSize gives 0 and the second
// release goes to the arena, not a cache.
TEST_F(CorruptionDeathTest, FreeingALargeBlockTwiceEndsTheProcess) {
    EXPECT_DEATH(
        {
            void* keep = AllocateOrNull(9000);
            void* block = AllocateOrNull(9000);
            Release(block);
            Release(block);
            Release(keep);
        },
        "aborting!");
}

// An in-use block's footer is the first word of the next chunk. Flipping one bit there makes the
// decoded arena address wrong by 16.
TEST_F(CorruptionDeathTest, AnOverwrittenFooterEndsTheProcess) {
    EXPECT_DEATH(
        {
            void* block = AllocateOrNull(9000);
            Chunk::OfMemory(block)->Next()->previousFoot ^= 0x10;
            Release(block);
        },
        "does not name an arena - aborting!");
}

}  // namespace
