/*
 * Checks the panel's limits on both sides, including a negative width and a NaN height.
 */
#include "PanelSize.h"

#include <gtest/gtest.h>

#include <limits>

namespace stratafold {
namespace {

TEST(PanelSize, SnapsToItsLimits) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        PanelSize wanted, expected;
    } const cases[] = {
        {{207, 98}, {207, 98}},
        {{100, 20}, {207, 55}},
        {{206.99999999999, 54.999999999999}, {206.99999999999, 54.999999999999}},  // within the tolerance
        {{206.9, 54.9}, {207, 55}},
        {{20000, 12000}, {10000, 10000}},
        {{-5, nan}, {207, 55}},
        {{500, 300}, {500, 300}},
    };
    // The comparison is exact, so the case within the tolerance proves that such a size is
    // returned unchanged rather than moved to the limit.
    for (const Case& c : cases) EXPECT_EQ(constrainPanelSize(c.wanted), c.expected);
}

}  // namespace
}  // namespace stratafold
