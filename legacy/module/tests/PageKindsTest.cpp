/*
 * Checks that PageKindOf gives the right code for a page's width and height. Python works out the
 * expected sizes in points, apart from the C++ code, and prints them with repr so that no digits
 * are lost on the way.
 */
#include "support/Python.h"
#include "tsmodule/PageKinds.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The standard sizes from their millimetres and inches, unrounded.
constexpr const char* kStandardSizes = R"(
mm = 72 / 25.4
sizes = {
    0: (1189, 841), 1: (841, 594), 2: (594, 420), 3: (420, 297), 4: (297, 210), 5: (210, 148), 6: (148, 105),
    7: (1414, 1000), 8: (1000, 707), 9: (707, 500), 10: (500, 353), 11: (353, 250), 12: (250, 176),
    13: (176, 125), 14: (1456, 1030), 15: (1030, 728), 16: (728, 515), 17: (515, 364), 18: (364, 257),
    19: (257, 182), 20: (182, 128), 31: (182, 103), 32: (188, 128), 33: (148, 100), 34: (257, 210),
}
for code, (a, b) in sizes.items():
    print(code, repr(a * mm), repr(b * mm))
for code, (a, b) in {21: (11, 8.5), 22: (14, 8.5), 23: (8.5, 5.5), 24: (8.5, 7), 25: (17, 11)}.items():
    print(code, repr(a * 72.0), repr(b * 72.0))
print(35, repr(4.75 * 72.0), repr(120 * mm))
)";

TEST(PageKinds, NameEveryStandardSizeEitherWayRound) {
    const auto sizes = testing_support::runPython(kStandardSizes, {});
    ASSERT_EQ(sizes.exitCode, 0) << sizes.output;
    std::istringstream lines(sizes.output);
    uint32_t code = 0;
    double a = 0;
    double b = 0;
    int seen = 0;
    while (lines >> code >> a >> b) {
        ++seen;
        // Both orientations must give the same code.
        EXPECT_EQ(PageKindOf(b, a), code) << a << " x " << b;
        EXPECT_EQ(PageKindOf(a, b), code) << b << " x " << a;
    }
    // 25 metric sizes, 5 in inches and 1 mixed; a line that failed to parse would end the loop
    // early and show here.
    EXPECT_EQ(seen, 31) << sizes.output;
}

TEST(PageKinds, AnyOtherSizeIsTheOtherKind) {
    // Letter is 612 by 792 points, so being 0.05 off is already too much.
    EXPECT_EQ(PageKindOf(612.05, 792), 36u);
    EXPECT_EQ(PageKindOf(612, 792.05), 36u);
    EXPECT_EQ(PageKindOf(0, 0), 36u);
    EXPECT_EQ(PageKindOf(-612, -792), 36u);
}

}  // namespace
