#pragma once

#include "canvas_binding/eve/ViewParameters.h"

#include <vector>

namespace zeladameve {

// A unit's scale factor as the adapters use it: a factor of 0, or one that is
// no finite number, would divide by zero or spread a NaN, so it counts as 1.
double usable_scale_factor(const number_unit_t& unit);
// A cell's value as the unit shows it, and back.
double value_in_unit(double value, const number_unit_t& unit);
double value_from_unit(double shown, const number_unit_t& unit);
// The largest unit whose factor does not exceed the value: the first whose
// factor exceeds it ends the walk; the first unit when it already does, the
// last when none does. The list must not be empty.
std::size_t choose_display_unit(const std::vector<number_unit_t>& units, double value);

}  // namespace zeladameve
