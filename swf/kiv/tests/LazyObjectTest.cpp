/*
 * Checks that an object behind a lazy pointer is built by the first get(), lives in memory taken
 * from the host and is destroyed when the client stops. The test type counts its constructions and
 * destructions, and the host counts its memory blocks. A refused allocation must surface as
 * std::bad_alloc and leave the pointer empty.
 */
#include "ClientTesting.h"

#include <windows.h>
#include <gtest/gtest.h>

namespace {

using kiv_testing::ClientTest;
using kivhost_testing::hostBalances;

int constructed = 0;
int destroyed = 0;

struct LazyThing {
    LazyThing() { ++constructed; }
    ~LazyThing() { ++destroyed; }
    int value = 41;
};

KIV_T_MT::TKIVLazyObjectPointer<LazyThing> lazyThing;

TEST_F(ClientTest, LazyObjectIsMadeOnceInHostMemoryAndDestroyedAtStop) {
    start();
    constructed = destroyed = 0;
    const int blocks = hostBalances().memoryBlocks;
    EXPECT_FALSE(lazyThing.exists());
    // The object starts at 41 and is raised to 42; reading 42 again below shows that both calls
    // reach the same object.
    EXPECT_EQ(++lazyThing.get().value, 42);
    EXPECT_EQ(lazyThing.get().value, 42);
    EXPECT_EQ(constructed, 1);
    EXPECT_EQ(hostBalances().memoryBlocks, blocks + 1);
    KIV_T_MT::StopKIVClient();
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(lazyThing.exists());
    EXPECT_EQ(hostBalances().memoryBlocks, blocks);
}

TEST_F(ClientTest, LazyObjectWithoutMemoryRaisesAndIsMadeLater) {
    start();
    KIVHost_Test_FailNth(KIVHostFailAlloc, 1);
    EXPECT_THROW(lazyThing.get(), std::bad_alloc);
    EXPECT_FALSE(lazyThing.exists());
    EXPECT_EQ(lazyThing.get().value, 41);
}

TEST(MethodTableListLock, SpinsBeforeItWaitsWhereSeveralProcessorsRun) {
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    const kivclient::CriticalSectionLock lock;
    // The system ignores the spin count on a single processor.
    EXPECT_EQ(lock.spinCount(), system.dwNumberOfProcessors > 1 ? 500u : 0u);
}

}  // namespace
