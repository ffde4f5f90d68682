/*
 * Checks how rows and columns of boxes measure themselves, share out room and place children,
 * separators and content. A test builds leaves of known size, hands them to a Line, sets spacing,
 * margins or alignment on its host, and asks candidate() for the prepared arrangement. Measures
 * are read from that arrangement directly; placements are read back from the lists that leaves,
 * separators and host fill during Place. Parameters go in before the first candidate() call, and
 * the one test that changes them afterwards calls Rearrange before measuring again.
 */
#include "GroupArrangement.h"
#include "canvas_core/arrange/Arrangeable.h"
#include "testing/ArrangeDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace zelcore::arrange {
namespace {

using testing::TestHost;
using testing::TestLeaf;

// A row or column host over the given leaves; its one candidate is the line.
struct Line {
    TestHost host;
    // The host keeps bare pointers, so the leaves have to outlive the Line; the tests declare them
    // first.
    explicit Line(GroupKind kind, std::initializer_list<TestLeaf*> leaves) : host(kind) {
        host.items.assign(leaves.begin(), leaves.end());
    }
    // Asks the box anew on each call, so a change followed by Rearrange is picked up. The size
    // check is an EXPECT because gtest's ASSERT works only in functions returning void.
    impl::IArrangement& candidate() {
        const CandidateSet& set = host.box().GetPreparedCandidates();
        EXPECT_EQ(set.size(), 1u);
        return *set.front();
    }
};

// Along the line sizes add up, across it the largest counts: 10 + 10 + 10, two gaps of 5 and
// margins 2 + 3 give 45; height 12 and margins 1 + 4 give 17.
TEST(RowSizes, MinimumCountsChildrenSpacingAndMargins) {
    TestLeaf a(10, 10), b(10, 12), c(10, 8);
    Line row(GroupKind::Row, {&a, &b, &c});
    row.host.setSpacing(5, 7);
    row.host.setMargins(2, 1, 3, 4);
    EXPECT_EQ(row.candidate().MinWidth(), 45);
    EXPECT_EQ(row.candidate().MinHeight(), 17);
    EXPECT_EQ(row.candidate().NaturalWidth(), 45);
    EXPECT_EQ(row.candidate().NaturalHeight(), 17);

    // The same leaves turned: the widest 10 plus 5 of margins, and all heights plus two gaps of 7.
    // The horizontal spacing of 5 plays no part in a column.
    Line column(GroupKind::Column, {&a, &b, &c});
    column.host.setSpacing(5, 7);
    column.host.setMargins(2, 1, 3, 4);
    EXPECT_EQ(column.candidate().MinWidth(), 15);
    EXPECT_EQ(column.candidate().MinHeight(), 30 + 14 + 5);
}

TEST(RowSizes, NaturalSizeAndStretchingComeFromTheChildrenWhenMeasured) {
    TestLeaf a(30, 10), b(20, 15);
    // Only a has a minimum below its natural size, so the row's minimum width is 12 + 20 while its
    // natural width stays 30 + 20. One child that stretches vertically is enough for the row to do
    // so.
    a.minimum(12, 4).stretch(false, true);
    Line row(GroupKind::Row, {&a, &b});
    EXPECT_EQ(row.candidate().MinWidth(), 32);
    EXPECT_EQ(row.candidate().MinHeight(), 15);
    EXPECT_EQ(row.candidate().NaturalWidth(), 50);
    EXPECT_EQ(row.candidate().NaturalHeight(), 15);
    EXPECT_FALSE(row.candidate().StretchesHorizontally());
    EXPECT_TRUE(row.candidate().StretchesVertically());

    // A line of lines passes the flags on.
    TestHost column(GroupKind::Column);
    column.items = {&row.host.box()};
    const CandidateSet& set = column.box().GetPreparedCandidates();
    ASSERT_EQ(set.size(), 1u);
    EXPECT_TRUE(set.front()->StretchesVertically());
    EXPECT_EQ(set.front()->NaturalWidth(), 50);
}

// With no children there are no gaps, so the spacing of 50 must not show up: the size is 2 + 3 by
// 1 + 4.
TEST(RowSizes, EmptyLineIsItsMarginsWhateverTheSpacing) {
    Line row(GroupKind::Row, {});
    row.host.setSpacing(50, 50);
    row.host.setMargins(2, 1, 3, 4);
    EXPECT_EQ(row.candidate().MinWidth(), 5);
    EXPECT_EQ(row.candidate().MinHeight(), 5);
    EXPECT_EQ(row.candidate().NaturalWidth(), 5);

    // It places nothing but still reports its content.
    Size used = row.candidate().Place(Rect{0, 0, 100, 50});
    ASSERT_EQ(row.host.origins.size(), 1u);
    EXPECT_EQ(row.host.origins[0].x, 2);
    EXPECT_EQ(row.host.origins[0].y, 1);
    // The reported size is the rectangle less the margins, 100 - 5 by 50 - 5, and the host is told
    // the same.
    EXPECT_EQ(used.width, 95);
    EXPECT_EQ(used.height, 45);
    ASSERT_EQ(row.host.sizes.size(), 1u);
    EXPECT_EQ(row.host.sizes[0].width, 95);
}

TEST(RowSizes, ConstrainOverflowAndWaste) {
    TestLeaf a(10, 5), b(20, 8);
    Line row(GroupKind::Row, {&a, &b});
    row.host.setSpacing(2, 3);
    impl::IArrangement& r = row.candidate();
    // Nothing stretches, so extra width is refused at 10 + 20 + 2 = 32. Along the line a smaller
    // offer comes back as it is, but across it the tallest child, 8, is the floor.
    EXPECT_EQ(r.ConstrainWidth(100), 32);
    EXPECT_EQ(r.ConstrainWidth(20), 20);
    EXPECT_EQ(r.ConstrainHeight(100), 8);
    EXPECT_EQ(r.ConstrainHeight(6), 8);
    // The second child sticks out by 5 along and by 2 across.
    EXPECT_EQ(r.Overflow(Size{25, 6}), 40 + 40);

    Line column(GroupKind::Column, {&a, &b});
    column.host.setSpacing(2, 3);
    impl::IArrangement& c = column.candidate();
    EXPECT_EQ(c.ConstrainHeight(100), 16);
    EXPECT_EQ(c.ConstrainWidth(100), 20);
    // Only the second child is too wide, by 5, over its 8 of height.
    EXPECT_EQ(c.Overflow(Size{15, 100}), 40);

    // The candidate measured so far knew no margins, so the box has to be rearranged before the
    // new ones count, and candidate() is called again instead of using r.
    row.host.setMargins(1, 1, 1, 1);
    row.host.box().Rearrange();
    // Inner 38 x 10: child wastes 50 and 40, gap 2 x 10, 6 x 10 left over, margin strips 2 x 12 + 2 x 40.
    EXPECT_EQ(row.candidate().Waste(Size{40, 12}), 50 + 40 + 20 + 60 + 104);
}

// The natural widths 20 and 60 leave 40 of the 120 spare, shared 1 to 3. When the first child's
// constraint stops it at 25, what it gives up goes to the second: 120 - 25 = 95.
TEST(RowDistribution, StretchingChildrenShareInProportion) {
    struct Case {
        const char* name;
        float constrainFirstTo;
        float first, second;
    };
    const Case cases[] = {
        {"shares 10 and 30", 1000, 30, 90},
        {"first held at 25, second takes the rest", 25, 25, 95},
    };
    for (const Case& c : cases) {
        TestLeaf a(20, 10), b(60, 10);
        a.stretch(true, false).constrain([&c](float w) { return std::min(w, c.constrainFirstTo); });
        b.stretch(true, false);
        Line row(GroupKind::Row, {&a, &b});
        row.candidate().Place(Rect{0, 0, 120, 10});
        ASSERT_EQ(a.placed.size(), 1u) << c.name;
        EXPECT_EQ(a.placed[0].width, c.first) << c.name;
        EXPECT_EQ(b.placed[0].width, c.second) << c.name;
        // Without spacing the second child starts exactly where the first one ends.
        EXPECT_EQ(b.placed[0].left, c.first) << c.name;
    }
}

TEST(RowDistribution, PlacingTwiceWithTheSameRectangleDistributesOnce) {
    TestLeaf a(20, 10), b(60, 10);
    // The constraint changes nothing; it is there because the leaf counts calls only when a
    // constraint is set.
    a.stretch(true, false).constrain([](float w) { return w; });
    b.stretch(true, false);
    Line row(GroupKind::Row, {&a, &b});
    row.candidate().Place(Rect{0, 0, 120, 10});
    int calls = a.constrainCalls;
    // Without this the equality below would also hold if the constraint were never consulted.
    EXPECT_GT(calls, 0);
    row.candidate().Place(Rect{0, 0, 120, 10});
    EXPECT_EQ(a.constrainCalls, calls);
    // One unit more of width makes the earlier distribution useless, so the children are asked
    // again.
    row.candidate().Place(Rect{0, 0, 121, 10});
    EXPECT_GT(a.constrainCalls, calls);
}

// Widths of 0 give no proportion to share by, so the 100 - 20 left over is halved: 40 each, and c
// starts at 40 + 20.
TEST(RowDistribution, StretchingChildrenOfNoWidthShareTheRoomEqually) {
    TestLeaf a(0, 10), b(20, 10), c(0, 10);
    a.stretch(true, false);
    c.stretch(true, false);
    Line row(GroupKind::Row, {&a, &b, &c});
    row.candidate().Place(Rect{0, 0, 100, 10});
    EXPECT_EQ(a.placed[0].width, 40);
    EXPECT_EQ(b.placed[0].width, 20);
    EXPECT_EQ(c.placed[0].width, 40);
    EXPECT_EQ(c.placed[0].left, 60);
}

TEST(RowDistribution, PassesThatCannotMoveAnythingEnd) {
    // A factor of (1e8 + 1) / 1e8 rounds to 1: the pass changes nothing while the
    // room left stays 1.
    TestLeaf huge(1e8f, 10);
    huge.minimum(0, 10).stretch(true, false);
    Line row(GroupKind::Row, {&huge});
    // What matters is that Place returns at all; a loop waiting for the room to run out would hang
    // here.
    row.candidate().Place(Rect{0, 0, 1, 10});
    EXPECT_EQ(huge.placed.size(), 1u);

    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    TestLeaf notANumber(nan, 10), plain(10, 10);
    // Comparisons with NaN are false, so a loop that ends only on a comparison might never stop.
    // The results are not checked, only that Place and Waste come back and that the ordinary
    // neighbour is still placed.
    notANumber.stretch(true, true);
    plain.stretch(true, false);
    Line mixed(GroupKind::Row, {&notANumber, &plain});
    mixed.candidate().Place(Rect{0, 0, 100, 10});
    mixed.candidate().Waste(Size{50, 50});
    EXPECT_EQ(plain.placed.size(), 1u);
}

TEST(RowPlacement, AlignmentOffsetsTheContent) {
    struct Case {
        int alignment;
        float left;
    };
    // The leaf leaves 40 spare across and 20 down, so 1 centres it at 20 and 10 and 2 puts it at
    // 40 and 20; the top is therefore half the left. Values outside 0 to 2 act like 0.
    for (auto [alignment, left] : {Case{0, 0}, Case{1, 20}, Case{2, 40}, Case{7, 0}, Case{-1, 0}}) {
        TestLeaf leaf(60, 10);
        Line row(GroupKind::Row, {&leaf});
        row.host.setAlignment(alignment, alignment);
        row.candidate().Place(Rect{0, 0, 100, 30});
        EXPECT_EQ(leaf.placed[0].left, left) << alignment;
        EXPECT_EQ(leaf.placed[0].top, left / 2) << alignment;
    }
}

TEST(RowPlacement, ContentOriginAndSizeFollowTheAlignment) {
    TestLeaf leaf(60, 10);
    Line row(GroupKind::Row, {&leaf});
    row.host.setAlignment(2, 1);
    row.host.setMargins(3, 4, 5, 6);
    // The margins leave 100 x 30 at (13, 24). The 60 x 10 leaf then moves right by all the spare
    // 40 and down by half the spare 20. The returned size is the room inside the margins, not the
    // leaf's size.
    Size used = row.candidate().Place(Rect{10, 20, 108, 40});
    ASSERT_EQ(row.host.origins.size(), 1u);
    EXPECT_EQ(row.host.origins[0].x, 10 + 3 + 40);
    EXPECT_EQ(row.host.origins[0].y, 20 + 4 + 10);
    EXPECT_EQ(used.width, 100);
    EXPECT_EQ(used.height, 30);
}

// The separator fills the gap along the line, 4 wide in a row and 3 high in a column, and takes
// position and length across it from the shorter neighbour. In the column the 10 wide child is
// centred in 50, so the separator starts at 20. Orientation is 0 for rows and 1 for columns.
TEST(RowPlacement, SeparatorSpansTheShorterNeighbour) {
    struct Case {
        const char* name;
        GroupKind kind;
        TestLeaf first, second;
        int horizontalAlignment, verticalAlignment;
        Rect rect;
        Rect expected;
        int orientation;
    };
    Case cases[] = {
        // Tops 10 and 15: the one 20 high is shorter, whichever comes first.
        {"row, shorter second",
         GroupKind::Row,
         {10, 30},
         {10, 20},
         0,
         1,
         {0, 5, 100, 40},
         {10, 15, 4, 20},
         0},
        {"row, shorter first", GroupKind::Row, {10, 20}, {10, 30}, 0, 1, {0, 5, 100, 40}, {10, 15, 4, 20}, 0},
        {"column, narrower first",
         GroupKind::Column,
         {10, 5},
         {20, 8},
         1,
         0,
         {0, 0, 50, 50},
         {20, 5, 10, 3},
         1},
    };
    // Taken by reference because Line wants the address of the leaves and Place records into them.
    for (Case& c : cases) {
        Line line(c.kind, {&c.first, &c.second});
        line.host.separatorsOn = true;
        line.host.setSpacing(4, 3);
        line.host.setAlignment(c.horizontalAlignment, c.verticalAlignment);
        line.candidate().Place(c.rect);
        ASSERT_EQ(line.host.separators.size(), 1u) << c.name;
        const auto& placed = line.host.separators[0]->placed;
        ASSERT_EQ(placed.size(), 1u) << c.name;
        EXPECT_EQ(placed[0].orientation, c.orientation) << c.name;
        EXPECT_EQ(placed[0].rect.left, c.expected.left) << c.name;
        EXPECT_EQ(placed[0].rect.top, c.expected.top) << c.name;
        EXPECT_EQ(placed[0].rect.width, c.expected.width) << c.name;
        EXPECT_EQ(placed[0].rect.height, c.expected.height) << c.name;
    }
}

TEST(RowPlacement, SeparatorBetweenEqualNeighboursTakesTheSecondOnesTop) {
    // Both use 20, but the second's top margin of 4 lifts its record to 24 and
    // its top to 16 when aligned to the bottom of 40.
    TestLeaf a(10, 20), b(10, 20);
    b.margins(0, 4, 0, 0);
    Line row(GroupKind::Row, {&a, &b});
    row.host.separatorsOn = true;
    row.host.setSpacing(4, 0);
    row.host.setAlignment(0, 2);
    row.candidate().Place(Rect{0, 0, 100, 40});
    const auto& placed = row.host.separators.at(0)->placed;
    ASSERT_EQ(placed.size(), 1u);
    // The first child's top would be 40 - 20 = 20, so 16 shows that the second one was used. The
    // height is the 20 in use, without the margin.
    EXPECT_EQ(placed[0].rect.top, 16);
    EXPECT_EQ(placed[0].rect.height, 20);
}

}  // namespace
}  // namespace zelcore::arrange
