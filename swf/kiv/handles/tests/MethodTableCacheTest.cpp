// The one method-table cache as the typed handles use it, shown on text lists.
#include "HandleTesting.h"
#include "kiv/kiv_fz.h"
#include "kivhandles/HostOperations.h"
#include "kivhandles/Streams.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace KIV_T_MT;

// The tests expect exact node counts, such as 1 after the first list, so they depend on each test
// beginning with an empty cache.
class MethodTableCacheTest : public handle_testing::StartedClientTest {
protected:
    static KIVContainerRef newList() { return KIVContainerRef::adopt(NewEmptyFZTextList()); }
    static KIVVTabCache& cache() { return methodTables<FZTextListRows>.list(); }
    // The tally belongs to the container's method table and not to the single list, so lists of
    // one implementation add to the same number.
    static int getMethodCalls(const KIVContainerRef& list) {
        return KIVHost_Test_GetMethodCount(kiv_testing::methodTableKey(list.get()));
    }
};

TEST_F(MethodTableCacheTest, ASecondListOfOneImplementationSharesTheNode) {
    const KIVContainerRef first = newList();
    const KIVContainerRef second = newList();
    const CFZTextList firstHandle(first.get());
    // Filling a node asks for each row once. The first handle pays for that, and the second finds
    // the filled node under the same method table.
    EXPECT_EQ(getMethodCalls(first), FZTextListRows::kRowCount);
    const CFZTextList secondHandle(second.get());
    EXPECT_EQ(getMethodCalls(first), FZTextListRows::kRowCount) << "no GetMethod call for the second list";
    EXPECT_EQ(secondHandle.table(), firstHandle.table());
    EXPECT_EQ(cache().count(), 1);
    EXPECT_EQ(secondHandle.GetNumText(), 0);
}

TEST_F(MethodTableCacheTest, AMovedCounterRefillsTheNodeInPlaceAndRebindsTheGetters) {
    const KIVContainerRef list = newList();
    const void* const* table = CFZTextList(list.get()).table();
    // This count is read before the bump so that the difference covers only the rebinding.
    // newList() then acquires its creation rows again, while the node of the list's own table
    // waits for the next handle.
    const int newListAcquires = KIVHost_Test_AcquireCount("FZNewTextListInterface");
    KIVHost_Test_BumpUnregisterCount();
    const KIVContainerRef next = newList();
    EXPECT_EQ(KIVHost_Test_AcquireCount("FZNewTextListInterface"),
              newListAcquires + kivclient::FZNewTextListRows::kRowCount);
    // The node keeps its address when it is refilled, so table pointers taken before the bump
    // still point at live rows. The GetMethod tally doubles because both fills asked the same
    // implementation.
    EXPECT_EQ(CFZTextList(next.get()).table(), table);
    EXPECT_EQ(cache().count(), 1);
    EXPECT_EQ(getMethodCalls(list), 2 * FZTextListRows::kRowCount);
}

TEST_F(MethodTableCacheTest, DestroyingTheFirstNodeMakesItsSuccessorTheHead) {
    const KIVContainerRef list = newList();
    CFZTextList handle(list.get());
    // A different signature gives this container its own implementation, hence a second node,
    // which goes in at the head of the list.
    KIVContainer other = kiv_testing::newContainer("OtherTextList", "FZTextListInterface");
    CFZTextList otherHandle(other);
    ASSERT_EQ(cache().count(), 2);
    EXPECT_EQ(cache().head()->table(), otherHandle.table());
    cache().destroy(cache().head());
    EXPECT_EQ(cache().count(), 1);
    EXPECT_EQ(cache().head()->table(), handle.table());
    // The surviving node must lose its link to the destroyed one; otherwise the next destroy would
    // write through a dangling pointer.
    EXPECT_EQ(cache().head()->previous, nullptr);
    cache().destroy(cache().head());
    EXPECT_EQ(cache().count(), 0);
    EXPECT_EQ(cache().head(), nullptr);
    // This container was never put in a KIVContainerRef, so the test gives back its creation
    // reference by hand.
    kiv_testing::releaseContainer(other);
}

TEST_F(MethodTableCacheTest, AnUnfilledNodeStaysUntilTheCounterMoves) {
    const KIVContainerRef list = newList();
    // One missing row is enough to leave the node unfilled and the handle refused, yet the node
    // itself stays in the list.
    KIVHost_Test_RemoveRow("FZTextListInterface", "FZTextListGetNthTextProc");
    EXPECT_THROW(CFZTextList handle(list.get()), CKIVError);
    try {
        CFZTextList handle(list.get());
    } catch (const CKIVError& error) {
        EXPECT_STREQ(error.what(), "invalid container");
    }
    EXPECT_EQ(kiv_testing::referenceCount(list.get()), 1) << "the refused handle keeps no reference";
    KIVHost_Test_RestoreRow("FZTextListInterface", "FZTextListGetNthTextProc");
    // With the row back, a new attempt would succeed if it were made. The unchanged tally shows
    // that it is not: the failure is remembered for the current counter value, and only the bump
    // below clears it.
    const int calls = getMethodCalls(list);
    EXPECT_THROW(CFZTextList handle(list.get()), CKIVError) << "the node stays unfilled for this counter";
    EXPECT_EQ(getMethodCalls(list), calls);
    EXPECT_EQ(cache().count(), 1);
    KIVHost_Test_BumpUnregisterCount();
    EXPECT_EQ(CFZTextList(list.get()).GetNumText(), 0);
}

TEST_F(MethodTableCacheTest, StopEmptiesTheListsSoARestartBuildsAfresh) {
    const KIVContainerRef list = newList();
    {
        // Both handles are gone by the end of this block, but their nodes remain. Nodes live until
        // the client stops, not until their last handle goes.
        const CFZTextList handle(list.get());
        const CKIVPositionableStream stream = CKIVPositionableStream::CreateMemoryStream();
    }
    EXPECT_EQ(cache().count(), 1);
    EXPECT_EQ(CKIVSimpleStreamTerminate.list().count(), 1);
    const int calls = getMethodCalls(list);
    StopKIVClient();
    EXPECT_EQ(cache().count(), 0);
    EXPECT_EQ(CKIVSimpleStreamTerminate.list().count(), 0);
    EXPECT_EQ(CKIVPositionableStreamTerminate.list().count(), 0);
    EXPECT_EQ(kivhost_testing::hostBalances().memoryBlocks, 0) << "the nodes went back to the host";
    // The list outlived the stop. Its first handle after the restart finds no node, so all rows
    // are asked for once more, and the tally grows by exactly one full fill.
    start();
    EXPECT_EQ(CFZTextList(list.get()).GetNumText(), 0);
    EXPECT_EQ(getMethodCalls(list), calls + FZTextListRows::kRowCount);
}

TEST_F(MethodTableCacheTest, TextListsHoldTheirTexts) {
    const KIVContainerRef text =
        KIVContainerRef::adopt(kiv_testing::newContainer("HostText", "FZTextInterface"));
    // The list is created with one text and then given the same one again; duplicates count as
    // separate entries. The count of 3 below is this test's reference plus one for each entry, so
    // the lookup leaves none behind.
    const KIVContainerRef list = KIVContainerRef::adopt(NewFZTextList(text.get()));
    const CFZTextList handle(list.get());
    handle.AddText(text.get());
    EXPECT_EQ(handle.GetNumText(), 2);
    EXPECT_EQ(handle.GetNthText(1), text.get());
    EXPECT_EQ(kiv_testing::referenceCount(text.get()), 3);
    try {
        // Two entries make index 2 the first invalid one. Reaching the next statement means that
        // nothing was raised, so it records the failure itself.
        handle.GetNthText(2);
        ADD_FAILURE() << "past the end raised nothing";
    } catch (const CKIVError& error) {
        EXPECT_STREQ(error.what(), "out of range");
    }
}

}  // namespace
