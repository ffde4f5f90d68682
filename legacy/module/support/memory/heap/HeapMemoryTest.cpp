/*
 * Checks the process heap provider: objects and containers get blocks that HeapValidate finds in
 * that heap, and an impossible request raises FailedAllocation.
 */
#include "tsmodule/ConversionException.h"
#include "tsmodule/ModuleContainers.h"
#include "tsmodule/ModuleMemory.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

struct Sample : tsmodule::ModuleAllocated {
    uint32_t words[8] = {};
};

TEST(HeapMemory, ObjectsAndContainersLiveOnTheProcessHeap) {
    auto* sample = new Sample;
    EXPECT_TRUE(HeapValidate(GetProcessHeap(), 0, sample));
    tsmodule::ModuleVector<uint32_t> values{1, 2, 3};
    EXPECT_TRUE(HeapValidate(GetProcessHeap(), 0, values.data()));
    delete sample;
}

TEST(HeapMemory, AnAllocationBeyondTheHeapRaisesFailedAllocation) {
    tsmodule::ModuleVector<uint8_t> bytes;
    // Half the range is still within the vector's own limit, so reserve reaches the allocator
    // instead of throwing std::length_error.
    EXPECT_THROW(bytes.reserve(std::numeric_limits<std::size_t>::max() / 2), FailedAllocation);
    EXPECT_TRUE(bytes.empty());
}

}  // namespace
