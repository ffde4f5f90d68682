/*
 * Checks the column position lists held by the support: lookup by key, deletion by Reset and
 * Close, and what a refused add leaves behind. Ownership shows in mvhost::LiveElementCount,
 * compared with a count taken earlier in the same test. Allocation failures are forced through
 * mvhost::FailAllocationAt and switched off again with 0.
 */
#include "marvosa/MVG.h"
#include "marvosa/inspect/MVHost.h"
#include "testing/SupportTesting.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/TS65Support.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using support_testing::SupportScope;

TEST(ColumnPositionLists, EachKeyFindsTheFirstListEnteredUnderIt) {
    SupportScope scope;
    TS65Support& support = scope.support();
    auto* left = new MVGColumnPositionList;
    auto* right = new MVGColumnPositionList;
    auto* single = new MVGColumnPositionList;
    ASSERT_EQ(support.AddColumnPositionList(left, 5), 1);
    ASSERT_EQ(support.AddColumnPositionList(right, 5, 6), 1);
    ASSERT_EQ(support.AddColumnPositionList(single, 7, 7), 1);

    const struct {
        uint32_t key;
        MVGColumnPositionList* list;
    } cases[] = {
        {5, left},      // entered twice: the earlier list keeps it
        {6, right},     // the second key of a pair
        {7, single},    // one key given twice
        {4, nullptr},   // below every key
        {8, nullptr},   // above every key
        {0xFFFFFFFF, nullptr},
    };
    // Key 4 makes the search stop at the entry for 5, which must not pass for a match; 8 and
    // 0xFFFFFFFF make it run past the last entry.
    for (const auto& c : cases) EXPECT_EQ(support.FindColumnPositionList(c.key), c.list) << c.key;
    EXPECT_EQ(support.AddColumnPositionList(nullptr, 9), 0);
    EXPECT_EQ(support.FindColumnPositionList(9), nullptr);
}

TEST(ColumnPositionLists, ResetAndCloseDeleteTheListsTheyOwn) {
    SupportScope scope;
    TS65Support& support = scope.support();
    const uint32_t before = mvhost::LiveElementCount();
    support.AddColumnPositionList(new MVGColumnPositionList, 1, 2);
    support.AddColumnPositionList(new MVGColumnPositionList, 3);
    // Three keys but two lists: the count follows the lists, and the one under keys 1 and 2 must
    // be deleted once.
    EXPECT_EQ(mvhost::LiveElementCount(), before + 2);
    support.Reset();
    EXPECT_EQ(mvhost::LiveElementCount(), before);
    EXPECT_EQ(support.FindColumnPositionList(1), nullptr);

    // The support takes lists again after Reset, without another Init.
    support.AddColumnPositionList(new MVGColumnPositionList, 1);
    support.Close();
    EXPECT_EQ(mvhost::LiveElementCount(), before);
    EXPECT_EQ(support.FindColumnPositionList(1), nullptr);
}

TEST(ColumnPositionLists, ARefusedListIsDeletedAndTheOthersStay) {
    SupportScope scope;
    TS65Support& support = scope.support();
    // Each of the two allocations an append makes, in turn, fails once.
    for (uint32_t n = 1; n <= 2; ++n) {
        support.Reset();
        auto* kept = new MVGColumnPositionList;
        ASSERT_EQ(support.AddColumnPositionList(kept, 1), 1);
        // Taken after `kept` and before `refused`, so an equal count after the throw means that
        // `refused` alone was deleted.
        const uint32_t before = mvhost::LiveElementCount();
        auto* refused = new MVGColumnPositionList;
        // 1 fails the room for the list pointer, 2 the room for its keys.
        mvhost::FailAllocationAt(n);
        EXPECT_THROW(support.AddColumnPositionList(refused, 2, 3), FailedAllocation) << n;
        mvhost::FailAllocationAt(0);
        EXPECT_EQ(mvhost::LiveElementCount(), before) << n;
        EXPECT_EQ(support.FindColumnPositionList(1), kept) << n;
        EXPECT_EQ(support.FindColumnPositionList(2), nullptr) << n;
        EXPECT_EQ(support.FindColumnPositionList(3), nullptr) << n;
    }
}

TEST(ColumnPositionLists, WithoutInitTheListIsDeleted) {
    const uint32_t before = mvhost::LiveElementCount();
    TS65Support uninitialized;
    // The caller has handed the list over, so the support must delete it even though it throws.
    EXPECT_THROW(uninitialized.AddColumnPositionList(new MVGColumnPositionList, 1), FailedAssertion);
    EXPECT_EQ(mvhost::LiveElementCount(), before);
}

}  // namespace
