#pragma once

#include "swf/RoundToTwips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace swf {

// The largest magnitude a move-to's and a rectangle's 31-bit fields hold; coordinates beyond it
// cannot be drawn.
constexpr double kLargestCoordinate = (1 << 30) - 1;

// Whether a value in twips can be drawn (NaN cannot).
inline bool IsDrawableTwips(double twips) { return std::fabs(twips) <= kLargestCoordinate; }

// A bound in whole twips, kept within what a rectangle holds; NaN gives 0.
inline int32_t BoundTwips(double twips) {
    const double rounded = RoundToTwips(twips);
    if (std::isnan(rounded)) return 0;
    return static_cast<int32_t>(std::clamp(rounded, -kLargestCoordinate, kLargestCoordinate));
}

}  // namespace swf
