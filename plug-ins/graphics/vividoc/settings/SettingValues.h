/*
 * Compares setting values through overloads: reals within a tolerance, two structs field by field,
 * everything else by its own ==. With 10.0 and 10.000000001 the difference is 1e-9, below 1e-8, so
 * they match.
 */
#pragma once

#include "vividoc_settings/ExportSettings.h"

#include <cmath>

namespace vividoc {

// Reals closer than this count as the same setting.
inline constexpr double kRealTolerance = 1e-8;

inline bool sameSetting(double a, double b) { return std::fabs(a - b) < kRealTolerance; }
template <class T>
bool sameSetting(const T& a, const T& b) {
    return a == b;
}
// The struct has no == for the template to use, so a field added to it must be compared here too.
inline bool sameSetting(const PageCurlSettings& a, const PageCurlSettings& b) {
    return a.curlEnabled == b.curlEnabled && a.slopeAtRest == b.slopeAtRest && a.tease == b.tease &&
           sameSetting(a.grabPercent, b.grabPercent);
}
inline bool sameSetting(const FitSettings& a, const FitSettings& b) {
    return a.method == b.method && a.option == b.option && a.width == b.width && a.height == b.height &&
           sameSetting(a.scalePercent, b.scalePercent);
}

}  // namespace vividoc
