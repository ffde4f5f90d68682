#pragma once

#include <cstdint>

namespace tolvo {
inline namespace version_1 {

// How deeply cells may read cells that are computed on demand. Each level
// costs a lookup, a calculation and an evaluation on the thread's stack; a
// level took about LEVEL_BYTES bytes when measured, so a 1 MB stack holds about
// LEVEL_FIT levels and this bound leaves most of it to the caller.
inline constexpr std::uint32_t max_lookup_depth = 200;

}  // namespace version_1
}  // namespace tolvo
