/*
 * Checks how a candidate set is pruned as candidates are added and how one is then chosen for an
 * offered size. Fixed candidates let a test set waste, overflow and natural size directly, so each
 * rule can be tried while the others tie. Order is part of the expected result: additions go to
 * the end of the set, and the choice keeps the earlier of two equals, so several tests run both
 * orders.
 */
#include "canvas_core/arrange/Arrangeable.h"
#include "testing/ArrangeDoubles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace zelcore::arrange {
namespace {

using testing::fixedCandidate;
using testing::FixedCandidate;

// Keeps the order of the set, so the comparisons below check the positions as well as the sizes.
std::vector<std::pair<float, float>> minSizes(const CandidateSet& set) {
    std::vector<std::pair<float, float>> sizes;
    for (const CandidateRef& c : set) sizes.emplace_back(c->MinWidth(), c->MinHeight());
    return sizes;
}

// The cast is unchecked, so this may only be given candidates made by fixedCandidate.
FixedCandidate& asFixed(const CandidateRef& c) { return static_cast<FixedCandidate&>(*c); }

TEST(CandidatePruning, KeepsOnlyCandidatesNoOtherDominates) {
    CandidateSet set;
    for (auto [w, h] : {std::pair{10.f, 20.f}, {20.f, 10.f}, {15.f, 15.f}, {10.f, 20.f}})
        AddCandidate(set, fixedCandidate(w, h));
    using Sizes = std::vector<std::pair<float, float>>;
    // The second 10 x 20 removed the first and was added last, which is why that size has moved to
    // the end.
    EXPECT_EQ(minSizes(set), (Sizes{{20, 10}, {15, 15}, {10, 20}}));

    AddCandidate(set, fixedCandidate(25, 25));
    EXPECT_EQ(minSizes(set), (Sizes{{20, 10}, {15, 15}, {10, 20}}));

    // Smaller than the first two in both directions: they go, it comes last.
    AddCandidate(set, fixedCandidate(12, 9));
    EXPECT_EQ(minSizes(set), (Sizes{{10, 20}, {12, 9}}));

    AddCandidate(set, CandidateRef());
    EXPECT_EQ(set.size(), 2u);
}

TEST(CandidatePruning, SizesThatAreNotNumbersDominateNothing) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    CandidateSet set;
    AddCandidate(set, fixedCandidate(10, 10));
    AddCandidate(set, fixedCandidate(nan, 5));
    AddCandidate(set, fixedCandidate(5, nan));
    EXPECT_EQ(set.size(), 3u);
    AddCandidate(set, fixedCandidate(1, 1));
    // The 1 x 1 candidate removes only the 10 x 10 one. Comparing 1 with a value that is not a
    // number is false, so the other two stay: three, less one, plus one.
    EXPECT_EQ(set.size(), 3u);
    EXPECT_EQ(set.back()->MinWidth(), 1);
}

TEST(CandidatePruning, CandidatesHeldOnlyByTheSetAreReleasedWhenPruned) {
    CandidateSet set;
    CandidateRef larger = fixedCandidate(30, 30);
    AddCandidate(set, larger);
    // One reference is held here and one by the set; pruning must give up the set's.
    EXPECT_EQ(larger->refCount(), 2);
    AddCandidate(set, fixedCandidate(10, 10));
    EXPECT_EQ(larger->refCount(), 1);
}

TEST(CandidateChoice, EmptySetChoosesNone) { EXPECT_FALSE(ChooseCandidate({}, Size{10, 10})); }

TEST(CandidateChoice, FittingCandidateBeatsOneThatOverflows) {
    CandidateRef fits = fixedCandidate(50, 50), overflows = fixedCandidate(200, 10);
    for (bool fitsFirst : {true, false}) {
        CandidateSet set = fitsFirst ? CandidateSet{fits, overflows} : CandidateSet{overflows, fits};
        EXPECT_EQ(ChooseCandidate(set, Size{100, 100}).get(), fits.get());
    }
}

TEST(CandidateChoice, OfTwoOverflowingLeavesTheSmallerOverflowWinsInEitherOrder) {
    testing::TestLeaf wide(120, 10), tall(90, 60);
    CandidateRef a = wide.GetPreparedCandidates().front(), b = tall.GetPreparedCandidates().front();
    // The first sticks out by 20 in width over its height of 10, the second by 10 in height over
    // its width of 90.
    EXPECT_EQ(a->Overflow(Size{100, 50}), 200);
    EXPECT_EQ(b->Overflow(Size{100, 50}), 900);
    EXPECT_EQ(ChooseCandidate({a, b}, Size{100, 50}).get(), a.get());
    EXPECT_EQ(ChooseCandidate({b, a}, Size{100, 50}).get(), a.get());
}

TEST(CandidateChoice, FittingCandidatesCompareWasteThenMinimumAreaThenGoldenRatio) {
    struct Case {
        const char* name;
        float wasteA, wasteB;
        float minA[2], minB[2];
        float naturalA[2], naturalB[2];
        // b is second in the set, so it should win only when strictly better; with equal values a
        // stays.
        bool bWins;
    };
    const Case cases[] = {
        {"less waste wins", 10, 5, {10, 10}, {10, 10}, {1, 1}, {1, 1}, true},
        {"more waste loses", 5, 10, {10, 10}, {1, 1}, {1, 1}, {1, 1}, false},
        {"equal waste, smaller area", 5, 5, {10, 10}, {9, 10}, {1, 1}, {1, 1}, true},
        {"equal waste, larger area", 5, 5, {9, 10}, {10, 10}, {1, 1}, {1, 1}, false},
        {"equal area, nearer golden", 5, 5, {10, 10}, {10, 10}, {1, 1}, {16, 10}, true},
        {"equal area, farther golden", 5, 5, {10, 10}, {10, 10}, {16, 10}, {1, 1}, false},
        {"equal distance, earlier stays", 5, 5, {10, 10}, {10, 10}, {16, 10}, {16, 10}, false},
        {"mirror distance, earlier stays", 5, 5, {10, 10}, {10, 10}, {2, 1}, {2, 1}, false},
    };
    for (const Case& c : cases) {
        CandidateRef a = fixedCandidate(c.minA[0], c.minA[1]), b = fixedCandidate(c.minB[0], c.minB[1]);
        asFixed(a).waste = c.wasteA;
        asFixed(b).waste = c.wasteB;
        asFixed(a).naturalWidth = c.naturalA[0];
        asFixed(a).naturalHeight = c.naturalA[1];
        asFixed(b).naturalWidth = c.naturalB[0];
        asFixed(b).naturalHeight = c.naturalB[1];
        EXPECT_EQ(ChooseCandidate({a, b}, Size{100, 100}).get(), c.bWins ? b.get() : a.get()) << c.name;
    }
}

TEST(CandidateChoice, GoldenDistancesAreComparedAfterRoundingToSingles) {
    // One single step above and below the constant: as doubles the lower one is
    // nearer by about 1e-16, rounded to singles both distances are one step, so
    // the earlier candidate stays.
    CandidateRef above = fixedCandidate(10, 10), below = fixedCandidate(10, 10);
    asFixed(above).naturalWidth = std::nextafter(1.618034f, 2.0f);
    asFixed(below).naturalWidth = std::nextafter(1.618034f, 1.0f);
    EXPECT_EQ(ChooseCandidate({above, below}, Size{100, 100}).get(), above.get());
    EXPECT_EQ(ChooseCandidate({below, above}, Size{100, 100}).get(), below.get());
    // Now strictly nearer than the other even after rounding, it wins from second place.
    asFixed(above).naturalWidth = 1.618034f;
    EXPECT_EQ(ChooseCandidate({below, above}, Size{100, 100}).get(), above.get());
}

// Neither fits, so the overflows decide. A value that is not a number is not greater than 1, so
// the later candidate never replaces the first, whatever its own overflow.
TEST(CandidateChoice, NeitherFitsAndOverflowIsNotANumberKeepsTheEarlier) {
    CandidateRef a = fixedCandidate(200, 200), b = fixedCandidate(300, 300);
    asFixed(a).overflow = std::numeric_limits<float>::quiet_NaN();
    asFixed(b).overflow = 1;
    EXPECT_EQ(ChooseCandidate({a, b}, Size{10, 10}).get(), a.get());
}

}  // namespace
}  // namespace zelcore::arrange
