/*
 * Tests the conversion between a value and its unit, by a factor and an offset, and the choice of
 * the unit a number is displayed in.
 */
#include "canvas_binding_adapters/eve/AdapterUnits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zeladameve;

namespace {

number_unit_t unit(double factor, double offset = 0.0) {
    number_unit_t u;
    u.scale = {factor, offset};
    return u;
}

// A factor of 0 or no number would divide by zero: such a unit scales by 1, keeping its offset.
TEST(Units, AFactorThatCannotScaleActsAsOne) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double factor : {0.0, nan, inf, -inf}) {
        // With the factor taken as 1, 5 * 1 + 2 gives 7, and the reverse gives 5 again.
        EXPECT_EQ(value_in_unit(5.0, unit(factor, 2.0)), 7.0) << factor;
        EXPECT_EQ(value_from_unit(7.0, unit(factor, 2.0)), 5.0) << factor;
    }
    EXPECT_DOUBLE_EQ(value_in_unit(2.0, unit(2.54)), 5.08);
    EXPECT_DOUBLE_EQ(value_from_unit(5.08, unit(2.54)), 2.0);
}

TEST(Units, TheDisplayUnitIsTheLastWhoseFactorDoesNotExceedTheValue) {
    const std::vector<number_unit_t> units{unit(1024), unit(1048576)};
    EXPECT_EQ(choose_display_unit(units, 500), 0u);
    EXPECT_EQ(choose_display_unit(units, 2000), 0u);
    EXPECT_EQ(choose_display_unit(units, 5000000), 1u);
    // A value below every factor gets the first unit, as 500 does above.
    EXPECT_EQ(choose_display_unit({unit(1)}, -3), 0u);
    EXPECT_EQ(choose_display_unit({unit(1), unit(0)}, 1.5), 1u) << "a zero factor counts as 1";
}

}  // namespace
