#include "vividoc/NumericHelpers.h"

#include <cmath>

namespace vividoc {

double RoundUpReal(double x) {
    const double whole = std::trunc(x);
    return x > 0 && x != whole ? whole + 1 : whole;
}

double RoundUpRealWithTolerance(double x) {
    const double nearest = std::round(x);
    return std::fabs(x - nearest) <= kTolerance ? nearest : RoundUpReal(x);
}

double MinWithTolerance(double a, double b) { return a - b > kTolerance ? b : a; }

bool LessWithTolerance(double a, double b) { return b - a > kTolerance; }

bool GreaterThanWithEpsilon(double a, double b) { return a > b + kTolerance; }

std::uint16_t ReadUInt16LE(const void* bytes) {
    const auto* byte = static_cast<const unsigned char*>(bytes);
    return static_cast<std::uint16_t>(byte[0] | byte[1] << 8);
}

}  // namespace vividoc
