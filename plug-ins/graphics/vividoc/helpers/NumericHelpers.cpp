/*
 * Rounds and compares numbers so that differences up to kTolerance do not count, and reads
 * little-endian 16-bit values.
 */
#include "vividoc_helpers/NumericHelpers.h"

#include "byteorder/LittleEndian.h"

#include <cmath>

namespace vividoc {

double RoundUpReal(double x) {
    const double whole = std::trunc(x);
    // Truncation already raises negative values, so only positive fractions need the extra one.
    return x > 0 && x != whole ? whole + 1 : whole;
}

double RoundUpRealWithTolerance(double x) {
    const double nearest = std::round(x);
    return std::fabs(x - nearest) <= kTolerance ? nearest : RoundUpReal(x);
}

// In a near tie a is returned, so the order of the arguments matters.
double MinWithTolerance(double a, double b) { return a - b > kTolerance ? b : a; }

bool LessWithTolerance(double a, double b) { return b - a > kTolerance; }

bool GreaterThanWithEpsilon(double a, double b) { return a > b + kTolerance; }

std::uint16_t ReadUInt16LE(const void* bytes) {
    return byteorder::loadLE16(static_cast<const std::uint8_t*>(bytes));
}

}  // namespace vividoc
