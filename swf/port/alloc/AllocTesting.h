#pragma once

#include "Pool.h"

#include <windows.h>

#include <cstddef>
#include <functional>

namespace alloc_testing {

// A pool of its own for one test, so that the state other tests left in the process pool does
// not matter. Pools are never torn down; the test's pools stay for the life of the program.
vantry_alloc::Pool& FreshPool(const vantry_alloc::SetUpCalls* calls = nullptr);

// What the system says about the memory at `address`.
MEMORY_BASIC_INFORMATION QueryMemory(const void* address);

// Runs `count` threads with small stacks, each calling `body(index)`, and waits for them all.
void RunThreads(int count, const std::function<void(int)>& body);

}  // namespace alloc_testing
