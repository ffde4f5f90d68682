/*
 * Checks the module's allocation and its exception helpers against the test host, which counts
 * live blocks, makes a chosen allocation fail and records the error codes set. Objects and
 * containers are tried both with memory at hand and with an injected failure.
 */
#include "tsmodule/ModuleMemory.h"

#include "marvosa/inspect/MVHost.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/ModuleContainers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>

namespace {

struct Sample : tsmodule::ModuleAllocated {
    uint32_t words[8] = {};
};

// Looks only at the newest recorded call; 1 and 1 are what reportAllocationFailure sets. With no
// calls the && stops before calls - 1 would wrap around.
bool lastErrorIsAllocationFailure() {
    int32_t code = 0;
    int32_t second = 0;
    const uint32_t calls = mvhost::ErrorCallCount();
    return calls > 0 && mvhost::ErrorCallAt(calls - 1, &code, &second) && code == 1 && second == 1;
}

TEST(ModuleMemory, ObjectsAndContainersLiveOnTheFrameworkHeap) {
    const uint32_t before = mvhost::MemoryLiveBlocks();
    auto* sample = new Sample;
    tsmodule::ModuleVector<uint32_t> values{1, 2, 3};
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), before + 2);
    delete sample;
    // Assigning {} empties the vector but keeps its capacity; the block goes back only with
    // shrink_to_fit.
    values = {};
    values.shrink_to_fit();
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), before);
}

TEST(ModuleMemory, InjectedFailureReachesTheModuleAsFailedAllocation) {
    mvhost::ResetImportState();
    mvhost::FailAllocationAt(1);
    EXPECT_THROW(new Sample, FailedAllocation);
    EXPECT_TRUE(lastErrorIsAllocationFailure());

    mvhost::FailAllocationAt(1);
    EXPECT_EQ(new (std::nothrow) Sample, nullptr);
}

TEST(ModuleMemory, FailedAppendLeavesTheContainerAsItWas) {
    tsmodule::ModuleVector<uint32_t> values{7, 8};
    // With no spare capacity the next append has to allocate. Otherwise the 9 would fit in place
    // and the injected failure would not be met.
    values.shrink_to_fit();
    mvhost::FailAllocationAt(1);
    EXPECT_THROW(values.push_back(9), FailedAllocation);
    EXPECT_EQ(values, (tsmodule::ModuleVector<uint32_t>{7, 8}));
    // The injected failure was for one allocation, so the same append now succeeds.
    values.push_back(9);
    EXPECT_EQ(values.size(), 3u);
}

TEST(ConversionException, HelpersRaiseTheirClassOnlyWhenTheConditionFails) {
    EXPECT_NO_THROW(ThrowIfFalse(1, "x"));
    EXPECT_THROW(ThrowIfFalse(0, "x"), Exception);
    EXPECT_NO_THROW(ThrowIfReadFailed(0, "x"));
    EXPECT_THROW(ThrowIfReadFailed(0x5022, "x"), TS65FailedRead);
    EXPECT_THROW(ThrowIfRunReadFailed(1, "x"), TS65RunFailedRead);
    EXPECT_THROW(RequireParameter(0, "x"), BadParameter);
    EXPECT_THROW(AssertThat(0, "x"), FailedAssertion);
    EXPECT_THROW(ThrowException("x"), Exception);
    int here = 0;
    EXPECT_NO_THROW(ThrowIfNull(&here, "x"));
    mvhost::ResetImportState();
    EXPECT_THROW(ThrowIfNull(nullptr, "x"), FailedAllocation);
    EXPECT_TRUE(lastErrorIsAllocationFailure());
    // Every class is caught as the family's base.
    EXPECT_THROW(AssertThat(0, "x"), Exception);
}

}  // namespace
