/*
 * Converts between a stored value and the one shown in a unit, as stored * factor + offset, and
 * picks a display unit for a value.
 */
#include "canvas_binding_adapters/eve/AdapterUnits.h"

#include <cmath>

namespace zeladameve {

double usable_scale_factor(const number_unit_t& unit) {
    const double factor = unit.scale.first;
    // Zero, infinite and NaN factors count as 1, which keeps value_from_unit from dividing by
    // zero.
    return factor == 0.0 || !std::isfinite(factor) ? 1.0 : factor;
}

double value_in_unit(double value, const number_unit_t& unit) {
    return value * usable_scale_factor(unit) + unit.scale.second;
}

double value_from_unit(double shown, const number_unit_t& unit) {
    return (shown - unit.scale.second) / usable_scale_factor(unit);
}

std::size_t choose_display_unit(const std::vector<number_unit_t>& units, double value) {
    // Takes the unit before the first whose factor exceeds the value: factors 1, 10, 100 and value
    // 50 give index 1. This relies on ascending factors.
    for (std::size_t i = 0; i < units.size(); ++i)
        if (usable_scale_factor(units[i]) > value) return i == 0 ? 0 : i - 1;
    return units.empty() ? 0 : units.size() - 1;
}

}  // namespace zeladameve
