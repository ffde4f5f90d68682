/*
 * Builds small view trees with TestLayout, solves them through evaluate and compares placed
 * positions, lengths and guides with sums worked out by hand. A test first adds its containers and
 * leaves, then evaluates, and only then reads placements, since placing happens during the
 * evaluation. A width or height of 0 asks for the root's minimum, so a larger width creates the
 * surplus that alignments share. Many expected numbers include the 10 that these rows and columns
 * put between neighbours.
 */
#include "canvas_eve/EveErrors.h"
#include "testing/TestLayout.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tolvo;
using namespace tolvo::testing;

namespace {

using A = AlignmentKind;

// A row of two leaves, 50 and 30 wide, the second aligned as the case says.
struct RowCase {
    const char* name;
    A second;
    // The width passed to evaluate; 0 yields the row's minimum, 50 + 10 + 30 = 90.
    long width;
    long firstPosition, secondPosition, secondLength, rowWidth;
};

// The second leaf is the one sharer, so it gets the whole surplus. At width 120 that is 30: Fill
// grows from 30 to 60, while Center keeps its length and moves by half, 60 + 15 = 75. At width 80
// the surplus is -10, and Center moves back to 60 - 5 = 55.
TEST(LayoutSolver, RowOfTwoLeavesSharesSurplusByAlignment) {
    const RowCase cases[] = {
        {"minimum", A::Default, 0, 0, 60, 30, 90},
        {"fill takes the surplus", A::Fill, 120, 0, 60, 60, 120},
        {"center sits in the middle of its share", A::Center, 120, 0, 75, 30, 120},
        {"proportional at its relative place", A::Proportional, 120, 0, 90, 30, 120},
        {"forward leaves the surplus at the end", A::Forward, 120, 0, 60, 30, 120},
        {"negative surplus is a negative share", A::Center, 80, 0, 55, 30, 80},
    };
    for (const RowCase& c : cases) {
        TestLayout t;
        auto row = t.row({});
        auto first = t.leaf(row, 50, 20);
        auto second = t.leaf(row, 30, 20, aligned(c.second));
        const auto size = t.evaluate(c.width, 0);
        EXPECT_EQ(size.first, c.rowWidth) << c.name;
        EXPECT_EQ(size.second, 20) << c.name;
        EXPECT_EQ(TestLayout::placed(first, kHorizontal).position, c.firstPosition) << c.name;
        EXPECT_EQ(TestLayout::placed(second, kHorizontal).position, c.secondPosition) << c.name;
        EXPECT_EQ(TestLayout::placed(second, kHorizontal).length, c.secondLength) << c.name;
    }
}

// Integer division of 10 by 3 loses 1, which the last sharer has to take or the row would not fill
// its width.
TEST(LayoutSolver, LastSharerReceivesTheRemainder) {
    TestLayout t;
    auto row = t.row({});
    auto a = t.leaf(row, 10, 10, aligned(A::Center));
    auto b = t.leaf(row, 10, 10, aligned(A::Center));
    auto c = t.leaf(row, 10, 10, aligned(A::Center));
    t.evaluate(60, 0);  // minimum 50, surplus 10: shares 3, 3 and 4
    // A centered leaf moves by half its own share, rounded down: 3 / 2 = 1 here and for b, 4 / 2 =
    // 2 for c. The terms before that are the shares, lengths and spacings already passed.
    EXPECT_EQ(TestLayout::placed(a, kHorizontal).position, 0 + 1);
    EXPECT_EQ(TestLayout::placed(b, kHorizontal).position, 3 + 10 + 10 + 1);
    EXPECT_EQ(TestLayout::placed(c, kHorizontal).position, 6 + 20 + 20 + 2);
}

// The label guides sit at 40 and 70, so the short label moves right by 30 to meet the long one.
// Both labels then end at 70, and the edits start at 70 + 10 = 80.
TEST(LayoutSolver, LabelGuidesLineUpAcrossTheRowsOfAColumn) {
    TestLayout t;
    auto column = t.column({});
    auto row1 = t.row(column);
    auto shortLabel = t.leaf(row1, 40, 20, {}, {40});
    auto edit1 = t.leaf(row1, 100, 20);
    auto row2 = t.row(column);
    auto longLabel = t.leaf(row2, 70, 20, {}, {70});
    auto edit2 = t.leaf(row2, 100, 20);
    const auto size = t.evaluate();
    const auto& shortPlace = TestLayout::placed(shortLabel, kHorizontal);
    const auto& longPlace = TestLayout::placed(longLabel, kHorizontal);
    EXPECT_EQ(shortPlace.position + shortPlace.guides.at(0), longPlace.position + longPlace.guides.at(0));
    EXPECT_EQ(shortPlace.position, 30);
    EXPECT_EQ(TestLayout::placed(edit1, kHorizontal).position, 80);
    EXPECT_EQ(TestLayout::placed(edit2, kHorizontal).position, 80);
    // The edits start at 80 and are 100 wide.
    EXPECT_EQ(size.first, 180);
    // Rows sit below each other, 10 apart by the column's spacing.
    EXPECT_EQ(TestLayout::placed(edit2, kVertical).position, 30);
    // Two rows of 20 and the 10 between them.
    EXPECT_EQ(size.second, 50);
}

TEST(LayoutSolver, BalancedRowSpreadsItsGuidesAtTheWidestGap) {
    TestLayout t;
    layout_attributes_t balanced = rowAttributes();
    // Without spacing, the distance from one guide to the next is just the length of the leaf
    // between them: 10 after a, 30 after b.
    balanced.spacing = {0, 0};
    balanced.slice[kHorizontal].balance = true;
    balanced.slice[kHorizontal].suppress = true;
    auto row = t.container({}, balanced);
    auto a = t.leaf(row, 10, 10, {}, {0});
    auto b = t.leaf(row, 30, 10, {}, {0});
    auto c = t.leaf(row, 10, 10, {}, {0});
    t.evaluate();
    // Balancing widens the gap of 10 to the widest, 30, so the guides stand at 0, 30 and 60 and
    // the leaves, guided at their own start, follow them.
    EXPECT_EQ(row->guide_sets[kHorizontal].forward, (guide_list_t{0, 30, 60}));
    EXPECT_EQ(TestLayout::placed(a, kHorizontal).position, 0);
    EXPECT_EQ(TestLayout::placed(b, kHorizontal).position, 30);
    EXPECT_EQ(TestLayout::placed(c, kHorizontal).position, 60);
}

// The content ends at 200 - 5 = 195. Trailing reverse leaves are packed backwards from there, the
// last one first: c at 175, then b at 175 - 10 - 30 = 135.
TEST(LayoutSolver, TrailingReverseChildrenStartFromTheContentEnd) {
    TestLayout t;
    layout_attributes_t margins = rowAttributes();
    margins.slice[kHorizontal].margin = {0, 5};
    auto row = t.container({}, margins);
    auto a = t.leaf(row, 50, 10);
    auto b = t.leaf(row, 30, 10, aligned(A::Reverse));
    auto c = t.leaf(row, 20, 10, aligned(A::Reverse));
    t.evaluate(200, 0);
    EXPECT_EQ(TestLayout::placed(a, kHorizontal).position, 0);
    EXPECT_EQ(TestLayout::placed(c, kHorizontal).position, 200 - 5 - 20);
    EXPECT_EQ(TestLayout::placed(b, kHorizontal).position, 200 - 5 - 20 - 10 - 30);
}

// The container's reverse guides count from its end, border and margin
// included; a guided reverse leaf still touches the content end.
TEST(LayoutSolver, GuidedReverseChildTouchesTheContentEnd) {
    TestLayout t;
    layout_attributes_t margins = rowAttributes();
    margins.slice[kHorizontal].margin = {0, 5};
    auto row = t.container({}, margins);
    t.leaf(row, 50, 10);
    auto guided = t.leaf(row, 30, 10, aligned(A::Reverse), {10});
    t.evaluate(200, 0);
    EXPECT_EQ(TestLayout::placed(guided, kHorizontal).position, 200 - 5 - 30);
    EXPECT_EQ(TestLayout::placed(guided, kHorizontal).guides, (guide_list_t{10}));
}

// A reverse leaf may be followed only by other reverse leaves; here b has the default alignment,
// so evaluate throws.
TEST(LayoutSolver, ReverseChildBeforeAnotherFailsAndPlacesNothing) {
    TestLayout t;
    auto row = t.row({});
    auto a = t.leaf(row, 30, 10, aligned(A::Reverse));
    auto b = t.leaf(row, 20, 10);
    try {
        t.evaluate();
        FAIL() << "a reverse child before a forward one was laid out";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), error_text::kRightAlignBeforeOther);
    }
    // Zero counts on both leaves and the row show that the error came before any view was placed,
    // so a refused layout leaves no half-moved views.
    EXPECT_EQ(TestLayout::object(a).places, 0);
    EXPECT_EQ(TestLayout::object(b).places, 0);
    EXPECT_EQ(TestLayout::object(row).places, 0);
}

TEST(LayoutSolver, HiddenChildTakesNoSpaceNoSpacingSlotAndIsNotPlaced) {
    TestLayout t;
    layout_attributes_t spaced = rowAttributes();
    // The entry at index 1 goes before the second visible child. If the hidden leaf used up a
    // slot, b would get the 8 instead of the 4.
    spaced.spacing = {0, 4, 8};
    auto row = t.container({}, spaced);
    auto a = t.leaf(row, 50, 10);
    auto hidden = t.leaf(row, 40, 10);
    auto b = t.leaf(row, 30, 10);
    hidden->visible = false;
    const auto size = t.evaluate();
    EXPECT_EQ(size.first, 50 + 4 + 30);
    EXPECT_EQ(TestLayout::placed(a, kHorizontal).position, 0);
    EXPECT_EQ(TestLayout::placed(b, kHorizontal).position, 54);
    EXPECT_EQ(TestLayout::object(hidden).places, 0);
    EXPECT_EQ(TestLayout::object(hidden).measures, 0);
}

TEST(LayoutSolver, ChildrenOfALeafAreIgnored) {
    TestLayout t;
    // The row attributes ask for a container, but a view added as a leaf stays one whatever its
    // attributes say.
    auto leaf = t.leaf({}, 0, 0, rowAttributes());
    ASSERT_EQ(leaf->geometry.placement, PlacementKind::Leaf);
    auto child = t.leaf(leaf, 500, 500);
    const auto size = t.evaluate();
    // A child that counted would show up here as 500.
    EXPECT_EQ(size, (std::pair<long, long>{0, 0}));
    EXPECT_EQ(TestLayout::object(child).measures, 0);
    EXPECT_EQ(TestLayout::object(child).places, 0);
}

// The given 100 by 50 stretches the first view, while the second keeps its measured 20 by 20.
TEST(LayoutSolver, OnlyTheFirstTopLevelViewTakesTheGivenSize) {
    TestLayout t;
    auto first = t.leaf({}, 10, 10);
    auto second = t.leaf({}, 20, 20);
    EXPECT_EQ(t.evaluate(100, 50), (std::pair<long, long>{100, 50}));
    EXPECT_EQ(TestLayout::placed(first, kHorizontal).length, 100);
    EXPECT_EQ(TestLayout::placed(second, kHorizontal).length, 20);
    EXPECT_EQ(TestLayout::placed(second, kVertical).length, 20);
}

// A dialog with a window of its own sits inside a window, 20 in; a row without
// one sits 5 inside the dialog and holds a leaf.
TEST(LayoutSolver, PositionsAreRelativeToTheNearestCreatingViewOrToTheOrigin) {
    for (const auto options : {eve_t::evaluate_relative, eve_t::evaluate_absolute}) {
        TestLayout t;
        layout_attributes_t window = aligned(A::Default);
        window.placement = PlacementKind::Column;
        window.slice[kHorizontal].margin = {20, 20};
        auto top = t.container({}, window);
        // Copies the window's column placement and changes just the margin.
        layout_attributes_t dialog = window;
        dialog.slice[kHorizontal].margin = {5, 5};
        auto inner = t.container(top, dialog);
        auto row = t.row(inner);
        auto leaf = t.leaf(row, 30, 10);
        t.evaluate(0, 0, options);
        const bool absolute = options == eve_t::evaluate_absolute;
        EXPECT_EQ(TestLayout::placed(inner, kHorizontal).position, 20);
        EXPECT_EQ(TestLayout::placed(row, kHorizontal).position, absolute ? 25 : 5);
        // The leaf starts at 0 within its row, yet its position is 5: the row has no window, so
        // the leaf counts from the dialog. Absolute positions add the dialog's own 20.
        EXPECT_EQ(TestLayout::placed(leaf, kHorizontal).position, absolute ? 25 : 5);
    }
}

// A column's children do not share its width; each is aligned by itself between the margins, here
// from 10 to 190. An indent counts inwards from the side a leaf is aligned to: 10 + 7 = 17 for
// forward, 190 - 7 - 40 = 143 for reverse.
TEST(LayoutSolver, CrossDirectionAlignsByIndentAndFills) {
    TestLayout t;
    layout_attributes_t column = columnAttributes();
    column.slice[kHorizontal].margin = {10, 10};
    auto top = t.container({}, column);
    layout_attributes_t indented = aligned(A::Forward);
    indented.indent = 7;
    auto forward = t.leaf(top, 40, 10, indented);
    layout_attributes_t reverseIndented = aligned(A::Reverse);
    reverseIndented.indent = 7;
    auto reverse = t.leaf(top, 40, 10, reverseIndented);
    auto fill = t.leaf(top, 40, 10, aligned(A::Fill));
    auto center = t.leaf(top, 40, 10, aligned(A::Center));
    t.evaluate(200, 0);
    EXPECT_EQ(TestLayout::placed(forward, kHorizontal).position, 17);
    EXPECT_EQ(TestLayout::placed(reverse, kHorizontal).position, 200 - 10 - 7 - 40);
    EXPECT_EQ(TestLayout::placed(fill, kHorizontal).position, 10);
    EXPECT_EQ(TestLayout::placed(fill, kHorizontal).length, 180);
    // Gives 80, which leaves 70 free on either side within the content.
    EXPECT_EQ(TestLayout::placed(center, kHorizontal).position, (190 - 40 + 10) / 2);
}

}  // namespace
