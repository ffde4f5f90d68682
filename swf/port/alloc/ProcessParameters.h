#pragma once

#include <cstddef>
#include <cstdint>

namespace vantry_alloc {

// Sizes every arena works with.
constexpr size_t kGranularity = 0x100000;         // the unit of every region obtained from the system
constexpr size_t kDirectThreshold = 0x40000;      // padded sizes from here on may get a region of their own
constexpr size_t kTrimThreshold = 0x200000;       // a top chunk above this gives memory back
constexpr unsigned kReleaseCheckInterval = 4095;  // large frees between scans for wholly free regions

// Set once for the process, at the first use of any pool, under the process's global lock.
struct ProcessParameters {
    size_t pageSize = 0;
    // Never zero, low three bits clear: XORed with an arena's address it marks the blocks that
    // arena handed out, and a mismatch means the memory around a block was overwritten.
    uintptr_t guard = 0;
};

class RecursiveSpinLock;

// Covers only the set-up of the parameters and of pools.
RecursiveSpinLock& GlobalLock();

// The parameters, reading the page size and drawing the guard word on the first call.
const ProcessParameters& Parameters();

// Writes `message` (one %p for `address`) and a newline to the standard error stream and ends the
// process: once a heap is seen to be corrupt, going on would damage the host's memory.
[[noreturn]] void AbortOnCorruption(const char* message, const void* address);

}  // namespace vantry_alloc
