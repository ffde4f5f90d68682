#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

namespace tolvo {
inline namespace version_1 {

// Lengths are signed 32-bit; sums of them are taken in 64 bits and clamped
// back, so hostile extents near the limits saturate instead of wrapping.
using WideLength = std::int64_t;

inline long clampLength(WideLength x) noexcept {
    if (x > LONG_MAX) return LONG_MAX;
    if (x < LONG_MIN) return LONG_MIN;
    return static_cast<long>(x);
}

// Truncation toward zero; out of range saturates and NaN gives 0, where a
// plain conversion would be undefined.
inline long truncateToLength(double x) noexcept {
    if (std::isnan(x)) return 0;
    if (x >= static_cast<double>(LONG_MAX)) return LONG_MAX;
    if (x <= static_cast<double>(LONG_MIN)) return LONG_MIN;
    return static_cast<long>(x);
}

}  // namespace version_1
}  // namespace tolvo
