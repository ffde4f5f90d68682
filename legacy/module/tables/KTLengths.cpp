/*
 * Converts stored lengths to inches, unrounded or rounded to hundredths, and 16.16 fixed-point
 * lengths to points.
 */
#include "kttables/KTLengths.h"

#include <cmath>

namespace kttables {

double roundedInches(uint32_t length) { return std::floor(double(length) * 100 / kOneInch + 0.5) / 100; }

double inches(uint32_t length) { return double(length) / kOneInch; }

double points(int32_t length) { return std::ldexp(double(length), -16); }

}  // namespace kttables
