/*
 * Checks arranging and invalidation on single leaves and on a row of two leaves. The leaf doubles
 * record each rectangle they are placed in, so the tests count placements to learn how often the
 * root was arranged. Several tests switch automatic arranging off first, because otherwise
 * Rearrange would arrange at once and make the boxes valid again before they could be looked at.
 */
#include "canvas_core/arrange/Arrangeable.h"

#include "testing/ArrangeDoubles.h"

#include <gtest/gtest.h>

#include <limits>

namespace zelcore::arrange {
namespace {

using testing::TestHost;
using testing::TestLeaf;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A row of two leaves hosted by a test host.
struct TwoLeafRow {
    // The host keeps plain pointers to the leaves; declared before it, they are destroyed after
    // it.
    TestLeaf first{10, 20};
    TestLeaf second{30, 20};
    TestHost host{GroupKind::Row};
    TwoLeafRow() { host.items = {&first, &second}; }
    IArrangeable& rootBox() { return host.box(); }
};

TEST(ArrangementRun, ArrangePlacesTheLeafInTheRectangleAndStoresTheBounds) {
    TestLeaf leaf(10, 20);
    leaf.Arrange(Rect{1, 2, 100, 50});
    ASSERT_EQ(leaf.placed.size(), 1u);
    EXPECT_EQ(leaf.placed[0].left, 1);
    EXPECT_EQ(leaf.placed[0].width, 100);
    EXPECT_EQ(leaf.bounds().height, 50);
}

// A comparison with a value that is not a number is false, so such a side is refused just like a
// zero or negative one, before the bounds are stored.
TEST(ArrangementRun, EmptyOrInvalidRectangleChangesNothing) {
    const Rect rectangles[] = {
        {0, 0, 0, 50}, {0, 0, 50, 0}, {0, 0, -5, 50}, {0, 0, kNaN, 50}, {0, 0, 50, kNaN}};
    for (const Rect& rect : rectangles) {
        TestLeaf leaf(10, 20);
        leaf.Arrange(rect);
        EXPECT_TRUE(leaf.placed.empty());
        EXPECT_EQ(leaf.bounds().width, 0);
        EXPECT_EQ(leaf.bounds().height, 0);
    }
}

TEST(ArrangementRun, ArrangeOnAChildArrangesTheRootInThatRectangle) {
    TwoLeafRow row;
    row.rootBox().Arrange(Rect{0, 0, 100, 40});
    row.second.Arrange(Rect{5, 5, 200, 60});
    EXPECT_EQ(row.rootBox().bounds().width, 200);
    ASSERT_EQ(row.first.placed.size(), 2u);
    EXPECT_EQ(row.first.placed[1].left, 5);
}

// While the switch is on, each Rearrange arranges the root once: 1 placement grows to 3 after two
// calls. While it is off, two calls add none, and switching on again makes up for both with a
// single placement, the fourth. Setting the switch to the value it already has does nothing.
TEST(ArrangementRun, RearrangeArrangesOnlyWhileTheRootArrangesAutomatically) {
    TwoLeafRow row;
    row.rootBox().Arrange(Rect{0, 0, 100, 40});
    ASSERT_EQ(row.first.placed.size(), 1u);

    row.first.Rearrange();
    row.second.Rearrange();
    EXPECT_EQ(row.first.placed.size(), 3u);

    row.rootBox().SetRootAutoArrange(false);
    row.first.Rearrange();
    row.second.Rearrange();
    EXPECT_EQ(row.first.placed.size(), 3u);
    EXPECT_FALSE(row.rootBox().isValid());

    row.first.SetRootAutoArrange(true);
    EXPECT_EQ(row.first.placed.size(), 4u);
    EXPECT_TRUE(row.first.IsRootAutoArrange());
    row.first.SetRootAutoArrange(true);
    EXPECT_EQ(row.first.placed.size(), 4u);
}

TEST(ArrangementRun, RootNeverArrangedStaysUnplacedThroughRearrangeAndSwitching) {
    TwoLeafRow row;
    // Preparing makes the root and leaves valid, so the Rearrange below really climbs to the root.
    // The root's bounds are still empty, and arranging in an empty rectangle places nothing.
    row.rootBox().GetPreparedCandidates();
    row.first.Rearrange();
    row.rootBox().SetRootAutoArrange(false);
    row.first.Rearrange();
    row.rootBox().SetRootAutoArrange(true);
    EXPECT_TRUE(row.first.placed.empty());
}

TEST(ArrangementRun, WhileAutoArrangeIsOffArrangeDoesNotEvenStoreTheBounds) {
    TestLeaf leaf(10, 20);
    leaf.SetRootAutoArrange(false);
    leaf.Arrange(Rect{0, 0, 100, 50});
    EXPECT_TRUE(leaf.placed.empty());
    EXPECT_EQ(leaf.bounds().width, 0);
}

TEST(ArrangementRun, PlacementThatInvalidatesEveryPassEndsAfterTheFifthPass) {
    TwoLeafRow row;
    row.first.onPlace = [&row] {
        // The switch has to be off here, or Rearrange would start a nested arrangement from inside
        // the placement. The passes already running go on regardless, since the switch is read
        // only before the first one.
        row.rootBox().SetRootAutoArrange(false);
        row.first.Rearrange();
    };
    row.rootBox().Arrange(Rect{0, 0, 100, 40});
    EXPECT_EQ(row.first.placed.size(), static_cast<std::size_t>(IArrangeable::kMaxPasses));
}

// Switching back on during the placement arranges the root again from within the outer pass, which
// then finds the root valid and stops. The number of placements is therefore checked only from
// below.
TEST(ArrangementRun, PlacementThatInvalidatesOnceRunsASecondPass) {
    TwoLeafRow row;
    row.first.onPlace = [&row] {
        row.first.onPlace = nullptr;
        row.rootBox().SetRootAutoArrange(false);
        row.first.Rearrange();
        row.rootBox().SetRootAutoArrange(true);
    };
    row.rootBox().Arrange(Rect{0, 0, 100, 40});
    EXPECT_TRUE(row.rootBox().isValid());
    EXPECT_GE(row.first.placed.size(), 2u);
}

TEST(Invalidation, RearrangeClimbsOnlyToTheFirstBoxAlreadyOutOfDate) {
    TwoLeafRow row;
    row.rootBox().Arrange(Rect{0, 0, 100, 40});
    row.rootBox().SetRootAutoArrange(false);

    // This leaf was never prepared, so it starts out of date, and its Rearrange stops there
    // without touching the valid root.
    TestLeaf stale(5, 5);
    stale.setParent(&row.rootBox());
    ASSERT_FALSE(stale.isValid());
    stale.Rearrange();
    EXPECT_TRUE(row.rootBox().isValid());

    // A valid leaf does pass the call on to its parent. The sibling stays valid, since
    // invalidation goes up and not sideways.
    row.first.Rearrange();
    EXPECT_FALSE(row.first.isValid());
    EXPECT_FALSE(row.rootBox().isValid());
    EXPECT_TRUE(row.second.isValid());
}

TEST(Invalidation, LeafReadsItsItemAgainOnlyAfterRearrange) {
    TestLeaf leaf(10, 20);
    EXPECT_EQ(leaf.GetPreparedCandidates().front()->MinWidth(), 10);
    leaf.resize(30, 40);
    EXPECT_EQ(leaf.GetPreparedCandidates().front()->MinWidth(), 10);
    // The leaf has no bounds yet, so this only marks it. The next request builds a new candidate
    // that replaces the old one, which is why the set still holds one.
    leaf.Rearrange();
    ASSERT_EQ(leaf.GetPreparedCandidates().size(), 1u);
    EXPECT_EQ(leaf.GetPreparedCandidates().front()->MinWidth(), 30);
}

TEST(LeafCandidate, SnapshotAddsTheMarginsAndPlacesInsideThem) {
    TestLeaf leaf(10, 20);
    // Margins are left 1, top 2, right 3, bottom 4. The minimum is 6 + 4 by 8 + 6, and the natural
    // size is 10 + 4 by 20 + 6.
    leaf.minimum(6, 8).margins(1, 2, 3, 4).stretch(true, false);
    CandidateRef candidate = leaf.GetPreparedCandidates().front();
    EXPECT_EQ(candidate->MinWidth(), 10);
    EXPECT_EQ(candidate->MinHeight(), 14);
    EXPECT_EQ(candidate->NaturalWidth(), 14);
    EXPECT_EQ(candidate->NaturalHeight(), 26);
    EXPECT_EQ(candidate->ConstrainWidth(50), 50);
    EXPECT_EQ(candidate->ConstrainHeight(50), 26);
    EXPECT_TRUE(candidate->StretchesHorizontally());
    EXPECT_FALSE(candidate->StretchesVertically());
    // 50 x 40 offered, 50 x 26 taken.
    EXPECT_EQ(candidate->Waste(Size{50, 40}), 50 * 14);
    // Minimum (10, 14) in (5, 10): 14 x 5 + 10 x 4.
    EXPECT_EQ(candidate->Overflow(Size{5, 10}), 110);

    Size used = candidate->Place(Rect{100, 200, 50, 40});
    ASSERT_EQ(leaf.placed.size(), 1u);
    EXPECT_EQ(leaf.placed[0].left, 101);
    EXPECT_EQ(leaf.placed[0].top, 202);
    EXPECT_EQ(leaf.placed[0].width, 46);
    EXPECT_EQ(leaf.placed[0].height, 34);
    // The used size leaves the margins out: the stretched width 46, but the natural height 20 of
    // the 34 offered.
    EXPECT_EQ(used.width, 46);
    EXPECT_EQ(used.height, 20);
}

}  // namespace
}  // namespace zelcore::arrange
