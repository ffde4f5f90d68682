#pragma once

#include <cstddef>

namespace vantry_alloc {

// Committed read-write memory from the system, or null. `topDown` asks for the highest free
// addresses, where regions of single blocks keep out of the way of growing arenas.
char* ObtainSystemMemory(size_t size, bool topDown = false);
// The same at exactly `address`, or null when that space is taken.
char* ObtainSystemMemoryAt(char* address, size_t size);

// True when [base, base + size) is made of whole committed system allocations, the first
// beginning at `base`: only such a range can go back to the system without taking memory that
// still belongs to someone else.
bool IsWholeAllocations(const char* base, size_t size);

// Gives [base, base + size) back to the system when it is whole allocations; false, and nothing
// released, otherwise.
bool ReleaseSystemMemory(char* base, size_t size);

// The first allocation start at or after `from` inside the range of whole allocations that begins
// at `base` and ends at `end`; `end` when there is none.
char* AllocationStartFrom(char* base, char* end, const char* from);

}  // namespace vantry_alloc
