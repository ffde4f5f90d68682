// The path segment buffer: the rectangle form, the growth from the inline
// arrays into host memory when they are full (or one point before, with a
// spare slot), and the valid flag that a segment without a current point or a
// failed allocation clears for good.
#include "kivclient/PathSegmentBuffer.h"

#include "ClientTesting.h"
#include "kiv/inspect/kivhost.h"

#include <gtest/gtest.h>

namespace {

using kiv_testing::ClientTest;
using Buffer = kivclient::PathSegmentBuffer<KIV_T_MT::Policy>;
using SpareSlotBuffer = kivclient::PathSegmentBuffer<KIV_T_MT::Policy, 1>;

// Blocks the host has handed out and not yet got back, read from its own balances.
KIVInt32 liveBlocks() {
    KIVHostBalances balances{};
    KIVHost_Test_Balances(&balances);
    return balances.memoryBlocks;
}

TEST_F(ClientTest, PathBufferRectangleClosesOnItsFirstPoint) {
    start();
    // The arguments are two opposite corners, not an origin and a size: the points run (1,2),
    // (3,2), (3,4), (1,4) and back to (1,2).
    const Buffer rect(1, 2, 3, 4);
    ASSERT_EQ(rect.count(), 5);
    const KIVInt32 ops[] = {Buffer::kMove, Buffer::kLine, Buffer::kLine, Buffer::kLine, Buffer::kClose};
    const float points[] = {1, 2, 3, 2, 3, 4, 1, 4, 1, 2};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rect.ops()[i], ops[i]) << i;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(rect.points()[i], points[i]) << i;
    Buffer twice = rect;
    twice.ClosePath();
    EXPECT_EQ(twice.count(), 5) << "a second close adds nothing";
}

// A line of points 0, 1, 2, ... along x.
template <typename Path>
void FillLine(Path& path, int points) {
    // The move supplies point 0, so the path ends with `points` points in all and the last x is
    // points - 1.
    path.MoveTo(0, 0);
    for (int i = 1; i < points; ++i) path.LineTo(float(i), 0);
}

template <typename Path>
void ExpectGrowthAt(int lastInlinePoints, KIVInt32 grownCapacity) {
    // Later counts are compared with this one, so blocks the started client already holds do not
    // matter.
    const KIVInt32 before = liveBlocks();
    {
        // The inner scope destroys the path before the blocks are counted for the last time.
        Path path;
        FillLine(path, lastInlinePoints);
        EXPECT_FALSE(path.onHeap()) << lastInlinePoints << " points fit inline";
        path.LineTo(float(lastInlinePoints), 0);
        EXPECT_TRUE(path.onHeap());
        EXPECT_EQ(path.capacity(), grownCapacity);
        ASSERT_EQ(path.count(), lastInlinePoints + 1);
        for (int i = 0; i <= lastInlinePoints; ++i)
            ASSERT_EQ(path.points()[2 * i], float(i)) << "moved intact";
        EXPECT_EQ(liveBlocks(), before + 2);
    }
    EXPECT_EQ(liveBlocks(), before) << "both arrays are freed with the buffer";
}

TEST_F(ClientTest, PathBufferMovesToHostMemoryOnceItsInlineArraysAreFull) {
    start();
    // 64 points stay inline; the 65th moves the arrays and gives a capacity of 130.
    ExpectGrowthAt<Buffer>(64, 2 * 64 + 2);
}

TEST_F(ClientTest, PathBufferWithASpareSlotMovesAtItsSixtyFourthPoint) {
    start();
    // The spare slot leaves room for 63 points inline, so the 64th moves the arrays and the
    // capacity becomes 128.
    ExpectGrowthAt<SpareSlotBuffer>(63, 2 * 63 + 2);
}

TEST_F(ClientTest, PathBufferStaysInvalidOnceASegmentLacksACurrentPoint) {
    start();
    Buffer path;
    path.LineTo(1, 1);
    EXPECT_FALSE(path.valid());
    path.MoveTo(0, 0);
    EXPECT_FALSE(path.valid()) << "a later move does not make it valid again";
}

TEST_F(ClientTest, PathBufferThatCannotGrowIsInvalidAndKeepsNothingNew) {
    start();
    const KIVInt32 before = liveBlocks();
    Buffer path;
    FillLine(path, 64);
    // Growth takes two blocks, so each allocation fails in turn. With n = 2 the first block has
    // already been obtained and must be given back.
    for (int n = 1; n <= 2; ++n) {
        // Each round needs its own copy, because a failed growth leaves a buffer invalid for good.
        Buffer copy = path;
        KIVHost_Test_FailNth(KIVHostFailAlloc, n);
        copy.LineTo(64, 0);
        EXPECT_FALSE(copy.valid()) << "allocation " << n << " failed";
        EXPECT_EQ(copy.count(), 64);
        copy.LineTo(65, 0);
        EXPECT_EQ(copy.count(), 64) << "later segments are ignored";
        EXPECT_EQ(liveBlocks(), before) << "a half-made growth frees what it got";
        KIVHost_Test_FailNth(KIVHostFailAlloc, 0);
    }
}

}  // namespace
