#pragma once

#include <cstdint>

namespace tolvo {
inline namespace version_1 {

// How deeply cells may read cells that are computed on demand. Each level
// costs a lookup, a calculation and an evaluation on the thread's stack: about
// 660 bytes in the 32-bit build, so a 1 MB stack holds some 1,600 levels. The
// bound keeps a chain under a fifth of that, leaving the rest to the caller
// and to the unwinding of the error.
inline constexpr std::uint32_t max_lookup_depth = 300;

}  // namespace version_1
}  // namespace tolvo
