/*
 * Checks that the list and its tokens share one function, that an emptied entry goes at the next
 * Add, and that a list clears its functions on destruction only when told to.
 */
#include "canvas_binding/ListenerList.h"

#include <gtest/gtest.h>

#include <memory>

using tolvo::tamsel_canvas::ListenerList;

TEST(ListenerList, TokensShareTheListenerAndAddCompactsEmptiedOnes) {
    ListenerList list;
    int calls = 0;
    ListenerList::Token first = list.Add([&] { ++calls; });
    ListenerList::Token second = list.Add([&] { calls += 10; });
    EXPECT_EQ(list.size(), 2u);
    (*first)();
    (*second)();
    // 1 from the first listener plus 10 from the second, so a missed or repeated call would show
    // in the sum.
    EXPECT_EQ(calls, 11);
    *first = nullptr;
    list.Add([] {});
    EXPECT_EQ(list.size(), 2u) << "the emptied entry went at the next Add";
    EXPECT_EQ(first.use_count(), 1);
}

TEST(ListenerList, AClearingListEmptiesWhatOthersHold) {
    ListenerList::Token kept;
    {
        ListenerList list(true);
        kept = list.Add([] {});
    }
    ASSERT_TRUE(kept);
    EXPECT_FALSE(*kept);
    {
        ListenerList list;
        kept = list.Add([] {});
    }
    EXPECT_TRUE(*kept) << "a list that does not clear leaves the function to the other holders";
}

TEST(ListenerList, ClearingDoesNotKeepTheOwnerAlive) {
    auto owner = std::make_shared<int>(1);
    ListenerList::Token kept;
    {
        ListenerList list;
        list.setClearOnDestroy(true);
        // The capture is a second reference to the owner, so the count returns to 1 only if the
        // function is destroyed while its slot is still held.
        kept = list.Add([held = owner] { (void)held; });
    }
    EXPECT_EQ(owner.use_count(), 1) << "the emptied function released what it captured";
}
