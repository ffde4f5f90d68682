/*
 * Checks which candidates each kind of group builds, which of them survive pruning, and where
 * leaves and separators end up. A test fills a host's items, asks its box for prepared candidates
 * or arranges it, then reads minimum sizes, build counts and recorded placements. After changing
 * the items of a box already prepared, the tests call Rearrange before reading again. The order of
 * wrapped splits is checked apart from pruning, by calling buildWrappedCandidates with a callback
 * that only records.
 */
#include "GroupArrangement.h"
#include "canvas_core/arrange/Arrangeable.h"
#include "testing/ArrangeDoubles.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace zelcore::arrange {
namespace {

using testing::TestHost;
using testing::TestLeaf;
using LineLengths = std::vector<std::size_t>;
using Sizes = std::vector<std::pair<float, float>>;

// Keeps the order of the set, so comparing the result checks the order of the candidates as well
// as their sizes.
Sizes minSizes(const CandidateSet& set) {
    Sizes sizes;
    for (const CandidateRef& c : set) sizes.emplace_back(c->MinWidth(), c->MinHeight());
    return sizes;
}

// The line lengths of a wrapped candidate: a line of one item is the item itself.
LineLengths linesOf(const impl::IArrangement& stack) {
    // The cast below is unchecked, so the argument must be a stack of lines. The count holds only
    // for items that are leaves: an item that is itself a group arrangement would be counted by
    // its own children.
    LineLengths lengths;
    for (const CandidateRef& line : static_cast<const impl::GroupArrangement&>(stack).children()) {
        auto* group = dynamic_cast<const impl::GroupArrangement*>(line.get());
        lengths.push_back(group ? group->children().size() : 1);
    }
    return lengths;
}

// Owns the leaves and lends out raw pointers, so it must stay alive while a host uses them. Each
// leaf has its own allocation, so growing the vector does not move it.
struct Leaves {
    std::vector<std::unique_ptr<TestLeaf>> leaves;
    Leaves(std::size_t count, float width = 10, float height = 10) {
        for (std::size_t i = 0; i < count; ++i) leaves.push_back(std::make_unique<TestLeaf>(width, height));
    }
    std::vector<IArrangeable*> items() const {
        std::vector<IArrangeable*> items;
        for (const auto& leaf : leaves) items.push_back(leaf.get());
        return items;
    }
};

// Every split the wrapping builds for n leaves, in order, before pruning.
std::vector<LineLengths> wrappedSplits(std::size_t n, bool evenSplitsOnly) {
    Leaves leaves(n);
    TestHost host(GroupKind::Row);
    CandidateSet chosen;
    for (const auto& leaf : leaves.leaves) chosen.push_back(leaf->GetPreparedCandidates().front());
    std::vector<LineLengths> splits;
    // Passed through to the callback, which leaves it alone; since nothing is offered into a real
    // set, no split is pruned.
    CandidateSet ignored;
    // The separator count is guarded for n = 0, where the unsigned n - 1 would wrap to a huge
    // number.
    impl::buildWrappedCandidates(
        host.box(), ignored, chosen, SeparatorList(n ? n - 1 : 0, nullptr), evenSplitsOnly,
        [&splits](CandidateSet&, CandidateRef stack) { splits.push_back(linesOf(*stack)); },
        &impl::makeArrangement<impl::RowArrangement>, &impl::makeArrangement<impl::ColumnArrangement>);
    return splits;
}

TEST(GroupKinds, RowHasOneCandidateAndFlippingAtMostTwo) {
    Leaves three(3);
    TestHost row(GroupKind::Row), flipping(GroupKind::Flipping), column(GroupKind::Column);
    row.items = flipping.items = column.items = three.items();
    EXPECT_EQ(minSizes(row.box().GetPreparedCandidates()), (Sizes{{30, 10}}));
    EXPECT_EQ(minSizes(column.box().GetPreparedCandidates()), (Sizes{{10, 30}}));
    EXPECT_EQ(minSizes(flipping.box().GetPreparedCandidates()), (Sizes{{30, 10}, {10, 30}}));

    // A single leaf makes row and column the same size: the column replaces the row.
    TestLeaf one(10, 10);
    flipping.items = {&one};
    // The box has already prepared candidates for three leaves, so it has to be told that its
    // items changed.
    flipping.box().Rearrange();
    EXPECT_EQ(flipping.box().GetPreparedCandidates().size(), 1u);
    // Counts what was built, not what was kept, and only for the latest build: the earlier one for
    // three leaves is not added in.
    EXPECT_EQ(flipping.box().builtCandidates(), 2u);
}

TEST(GroupKinds, WrappingSplitsEveryWayLongestLineFirst) {
    EXPECT_EQ(wrappedSplits(3, false), (std::vector<LineLengths>{{3}, {2, 1}, {1, 2}, {1, 1, 1}}));
    // Each of the 3 gaps between 4 leaves either breaks the line or does not, which gives 2 * 2 *
    // 2 = 8 splits.
    EXPECT_EQ(wrappedSplits(4, false).size(), 8u);
    // Fewer lines come first: {4} is at index 0, the two-line splits {3, 1}, {2, 2} and {1, 3} are
    // at 1 to 3, so the three-line splits start at 4.
    EXPECT_EQ(wrappedSplits(4, false)[4], (LineLengths{2, 1, 1}));
    EXPECT_TRUE(wrappedSplits(0, false).empty());
    // Past the budget only even splits, the remainder on the first lines.
    EXPECT_EQ(wrappedSplits(5, true),
              (std::vector<LineLengths>{{5}, {3, 2}, {2, 2, 1}, {2, 1, 1, 1}, {1, 1, 1, 1, 1}}));
}

TEST(GroupKinds, WrappingKeepsOnlySplitsNoOtherDominates) {
    Leaves three(3);
    TestHost wrapping(GroupKind::HorizontalWrapping);
    wrapping.items = three.items();
    const CandidateSet& set = wrapping.box().GetPreparedCandidates();
    // The four are 30 x 10, 20 x 20 twice and 10 x 30; one of the equal pair goes, which leaves
    // three.
    EXPECT_EQ(wrapping.box().builtCandidates(), 4u);
    EXPECT_EQ(minSizes(set), (Sizes{{30, 10}, {20, 20}, {10, 30}}));
    // Of the two splits of size 20 x 20 the later, 1 + 2, replaced the earlier.
    EXPECT_EQ(linesOf(*set[1]), (LineLengths{1, 2}));

    TestHost autoLayout(GroupKind::AutoLayout);
    autoLayout.items = three.items();
    EXPECT_EQ(autoLayout.box().GetPreparedCandidates().size(), 3u);
    // Twice the 4 that horizontal wrapping builds for the same leaves, yet pruning brings both
    // down to three.
    EXPECT_EQ(autoLayout.box().builtCandidates(), 8u);

    TestHost empty(GroupKind::VerticalWrapping);
    EXPECT_TRUE(empty.box().GetPreparedCandidates().empty());
}

TEST(GroupKinds, SingleLineCarriesTheGroupsMarginsOnce) {
    Leaves three(3);
    TestHost wrapping(GroupKind::HorizontalWrapping);
    wrapping.items = three.items();
    wrapping.setMargins(2, 3, 4, 5);
    const CandidateSet& set = wrapping.box().GetPreparedCandidates();
    ASSERT_EQ(linesOf(*set.front()), (LineLengths{3}));
    // The leaves take 30 x 10, and the margins add 2 + 4 across and 3 + 5 down. Were the inner row
    // to apply them as well as the stack, this would be 42 x 26.
    EXPECT_EQ(set.front()->MinWidth(), 36);
    EXPECT_EQ(set.front()->MinHeight(), 18);

    // Only the stack of lines reports where its content went.
    wrapping.box().Arrange(Rect{0, 0, 100, 100});
    // An assertion that stops the test, because the next line reads the first entry.
    ASSERT_EQ(wrapping.origins.size(), 1u);
    EXPECT_EQ(wrapping.origins[0].x, 2);
    EXPECT_EQ(three.leaves[0]->placed.at(0).left, 2);
    EXPECT_EQ(wrapping.sizes.size(), 1u);
}

TEST(GroupKinds, ChildrenCombineAndChildrenWithoutCandidatesAreLeftOut) {
    Leaves two(2), four(2);
    TestHost left(GroupKind::Flipping), right(GroupKind::Flipping), nothing(GroupKind::HorizontalWrapping);
    left.items = two.items();
    right.items = four.items();
    TestHost row(GroupKind::Row);
    row.items = {&left.box(), &nothing.box(), &right.box()};
    const CandidateSet& set = row.box().GetPreparedCandidates();
    // Two candidates on the left times two on the right; the group without candidates must not
    // turn the product into 0.
    EXPECT_EQ(row.box().builtCandidates(), 4u);
    // Row of rows (40, 10), of row and column (30, 20) twice, of columns (20, 20).
    EXPECT_EQ(minSizes(set), (Sizes{{40, 10}, {20, 20}}));
    // Two children, not three: the empty group takes no place in the line, though it still gets
    // the row as its parent below.
    EXPECT_EQ(static_cast<const impl::GroupArrangement&>(*set[0]).children().size(), 2u);
    EXPECT_EQ(left.box().parent(), &row.box());
    EXPECT_EQ(nothing.box().parent(), &row.box());
}

TEST(GroupKinds, SetGroupKindReplacesTheHostedGroup) {
    struct Case {
        GroupKind kind;
        // A reference, because type_info cannot be copied; the object that typeid names lives
        // until the program ends.
        const std::type_info& type;
    };
    const Case cases[] = {
        {GroupKind::Row, typeid(HostedGroup<Row, DynamicGroup>)},
        {GroupKind::Column, typeid(HostedGroup<Column, DynamicGroup>)},
        {GroupKind::Flipping, typeid(HostedGroup<Flipping, DynamicGroup>)},
        {GroupKind::HorizontalWrapping, typeid(HostedGroup<HorizontalWrapping, DynamicGroup>)},
        {GroupKind::VerticalWrapping, typeid(HostedGroup<VerticalWrapping, DynamicGroup>)},
        {GroupKind::AutoLayout, typeid(HostedGroup<AutoLayout, DynamicGroup>)},
    };
    // Starts with the kind that comes last in the list, so every step, the first included, is a
    // real change of kind.
    TestHost host(GroupKind::AutoLayout);
    for (const Case& c : cases) {
        host.SetGroupKind(static_cast<std::int32_t>(c.kind));
        EXPECT_EQ(typeid(*host.group()), c.type) << static_cast<int>(c.kind);
        EXPECT_EQ(host.kind(), static_cast<std::int32_t>(c.kind));
    }
}

TEST(GroupKinds, SetGroupKindWithTheSameOrAnUnknownKind) {
    TestLeaf leaf(10, 10);
    TestHost host(GroupKind::Row);
    host.items = {&leaf};
    host.box().Arrange(Rect{0, 0, 50, 50});
    ASSERT_EQ(leaf.placed.size(), 1u);
    auto group = host.group();

    // This is the kind already set, so the group stays and the leaf is not placed again.
    host.SetGroupKind(0);
    EXPECT_EQ(host.group(), group);
    EXPECT_EQ(leaf.placed.size(), 1u);

    // An unknown kind keeps the group object but is still stored as the host's kind, and the leaf
    // is placed once more. The same group and a further placement are expected for -3.
    host.SetGroupKind(6);
    EXPECT_EQ(host.group(), group);
    EXPECT_EQ(host.kind(), 6);
    EXPECT_EQ(leaf.placed.size(), 2u);

    host.SetGroupKind(-3);
    EXPECT_EQ(host.group(), group);
    EXPECT_EQ(leaf.placed.size(), 3u);

    // With no earlier group to keep, an unknown kind leaves the host without one until a known
    // kind arrives.
    TestHost unknown(static_cast<GroupKind>(9));
    EXPECT_FALSE(unknown.group());
    unknown.SetGroupKind(9);
    EXPECT_FALSE(unknown.group());
    unknown.SetGroupKind(1);
    EXPECT_EQ(typeid(*unknown.group()), typeid(HostedGroup<Column, DynamicGroup>));
}

TEST(Separators, OneBetweenNeighboursMadeOnlyWhenTheChildrenChange) {
    Leaves four(4);
    TestHost row(GroupKind::Row);
    row.separatorsOn = true;
    row.items = four.items();
    row.box().GetPreparedCandidates();
    EXPECT_EQ(row.box().separators().size(), 3u);
    EXPECT_EQ(row.separatorsCreated, 3);

    row.box().Rearrange();
    row.box().GetPreparedCandidates();
    EXPECT_EQ(row.separatorsCreated, 3);
    // Removals count whole lists, not single separators: dropping an item below replaces a list of
    // three and raises this only from 1 to 2.
    EXPECT_EQ(row.removals, 1);

    row.items.pop_back();
    row.box().Rearrange();
    row.box().GetPreparedCandidates();
    EXPECT_EQ(row.box().separators().size(), 2u);
    EXPECT_EQ(row.removals, 2);

    row.items.clear();
    row.box().Rearrange();
    row.box().GetPreparedCandidates();
    EXPECT_TRUE(row.box().separators().empty());
}

TEST(Separators, NoneFromTheHostLeavesEmptyEntriesThatPlaceNothing) {
    Leaves three(3);
    TestHost row(GroupKind::Row);
    row.items = three.items();
    row.setSpacing(4, 4);
    row.box().Arrange(Rect{0, 0, 100, 20});
    // The list still has one entry for each gap, so its length depends on the children and not on
    // what the host supplies.
    EXPECT_EQ(row.box().separators(), (SeparatorList{nullptr, nullptr}));
    // Two leaves and two gaps come before the third leaf: 2 * (10 + 4) = 28.
    EXPECT_EQ(three.leaves[2]->placed.at(0).left, 28);
}

TEST(Separators, WrappedLinesTakeSeparatorsFromTheEnd) {
    Leaves three(3);
    TestHost wrapping(GroupKind::HorizontalWrapping);
    wrapping.separatorsOn = true;
    wrapping.setSpacing(2, 2);
    wrapping.items = three.items();
    // 24 wide fits only 2 + 1 (22 x 22) and 1 + 2 (22 x 22) and 1 + 1 + 1; the
    // equal splits leave 1 + 2, whose line of two takes the last separator.
    wrapping.box().Arrange(Rect{0, 0, 24, 24});
    // Three leaves need two separators however many splits are built, since each split works on
    // its own copy of the list. Only the chosen split is placed, so each separator is placed once.
    ASSERT_EQ(wrapping.separators.size(), 2u);
    const auto& first = wrapping.separators[0]->placed;
    const auto& last = wrapping.separators[1]->placed;
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(first[0].orientation, 1);
    EXPECT_EQ(last[0].orientation, 0);
    // The second line begins below the first leaf and the gap, at 10 + 2 = 12, and its separator
    // follows a leaf 10 wide.
    EXPECT_EQ(last[0].rect.left, 10);
    EXPECT_EQ(last[0].rect.top, 12);
}

TEST(EnumerationBudget, WithinTheBudgetEverySplitIsBuilt) {
    Leaves twelve(12);
    TestHost autoLayout(GroupKind::AutoLayout);
    autoLayout.items = twelve.items();
    autoLayout.box().GetPreparedCandidates();
    // Twice the 2^11 splits of 12 leaves. Even splits alone would give 24, so a count of exactly
    // 4096 is still within the budget.
    EXPECT_EQ(autoLayout.box().builtCandidates(), 4096u);
}

TEST(EnumerationBudget, PastTheBudgetWrappingBuildsEvenSplitsAndChildrenOfferTheirFirst) {
    Leaves many(40);
    TestHost autoLayout(GroupKind::AutoLayout);
    autoLayout.items = many.items();
    const CandidateSet& set = autoLayout.box().GetPreparedCandidates();
    // One even split for each line count from 1 to 40, twice over; building every split would take
    // 2^39 for each direction.
    EXPECT_EQ(autoLayout.box().builtCandidates(), 80u);
    EXPECT_FALSE(set.empty());

    // Held by pointer so that growing the vector does not move a host whose box the row already
    // refers to.
    std::vector<std::unique_ptr<TestHost>> flipping;
    Leaves pairs(40);
    TestHost row(GroupKind::Row);
    for (std::size_t i = 0; i < 20; ++i) {
        flipping.push_back(std::make_unique<TestHost>(GroupKind::Flipping));
        flipping.back()->items = {pairs.leaves[2 * i].get(), pairs.leaves[2 * i + 1].get()};
        row.items.push_back(&flipping.back()->box());
    }
    row.box().Arrange(Rect{0, 0, 1000, 1000});
    // Twenty children with two candidates each could combine in 2^20 = 1048576 ways, but building
    // stops at 4096.
    EXPECT_EQ(row.box().builtCandidates(), 4096u);
    // Limiting the combinations must not drop a child: all 40 leaves are placed, each just once.
    for (const auto& leaf : pairs.leaves) EXPECT_EQ(leaf->placed.size(), 1u);
}

}  // namespace
}  // namespace zelcore::arrange
