// Rounding and comparisons the export shares. Sizes computed from page
// geometry land a hair off whole numbers, so comparisons allow 1e-8.
#pragma once

#include <cstdint>

namespace vividoc {

constexpr double kTolerance = 1e-8;

// A positive value with a fraction goes up to the next whole number; any other
// value loses its fraction (toward zero).
double RoundUpReal(double x);
// As RoundUpReal, but a value within the tolerance of a whole number is that
// number: a size brought back from another space does not gain a pixel.
double RoundUpRealWithTolerance(double x);

// b when a exceeds b by more than the tolerance, else a.
double MinWithTolerance(double a, double b);
bool LessWithTolerance(double a, double b);
bool GreaterThanWithEpsilon(double a, double b);

// Low byte first, from any address.
std::uint16_t ReadUInt16LE(const void* bytes);

}  // namespace vividoc
