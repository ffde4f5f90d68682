#pragma once

#include "Arena.h"

#include <cstddef>

namespace vantry_alloc {

// Where an arena's own header ends and its first chunk begins.
constexpr size_t kArenaHeaderBytes = (sizeof(Arena) + 7) & ~size_t{7};
// The in-use header that closes every region, so no chunk ever merges past its region's end.
constexpr size_t kFenceBytes = 8;
// Arena flags: regions of single blocks allowed, locking on, regions need not touch.
constexpr size_t kDirectMappingAllowed = 1;
constexpr size_t kLockingOn = 2;
constexpr size_t kNonContiguous = 4;

constexpr size_t RoundUp(size_t value, size_t unit) { return (value + unit - 1) & ~(unit - 1); }

}  // namespace vantry_alloc
