// Path data text from graphics-manager entries: dropped and closed subpaths,
// curves as quadratics, number rounding and separators, and the path tests.
#include "vividoc_yrf/PathConverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace vividoc;

// Each operator owns one point, even a close, so points holds twice as many numbers as operators.
// 0 is a move, 1 a line, 2 one of the three points of a cubic and 3 a close. entries() hands out
// pointers into the vectors, so the Path must outlive its result.
struct Path {
    std::vector<std::int32_t> operators;
    std::vector<float> points;  // (x, y) per operator
    PathEntries entries() const {
        return {static_cast<std::int32_t>(operators.size()), points.data(), operators.data(), 0};
    }
};

PathDataOptions ordinary() {
    PathDataOptions options;
    options.closeWithLine = true;
    return options;
}

// The text is handed back even when the conversion fails, so a caller has to look at the result
// before using it. dataOf does that check for the tests that expect success.
bool convert(const Path& path, const PathDataOptions& options, bool closed, std::string& text) {
    StringPathCallback callback(options);
    const bool converted = PathConverter::Convert(static_cast<std::int32_t>(path.operators.size()),
                                                  path.points.data(), path.operators.data(), callback, options,
                                                  closed);
    text = callback.GetText();
    return converted;
}

std::string dataOf(const Path& path, const PathDataOptions& options, bool closed) {
    std::string text;
    EXPECT_TRUE(convert(path, options, closed, text));
    return text;
}

// Starts from ordinary(), so closing with a line is on here too. The tolerance is how far a
// quadratic may stray from the cubic: 100 accepts a rough fit, 0 hardly any.
PathDataOptions withQuadratics(bool adaptive, double tolerance = 1.0) {
    PathDataOptions options = ordinary();
    options.curvesAsQuadratics = true;
    options.adaptiveCurveSplitting = adaptive;
    options.tolerance = tolerance;
    return options;
}

TEST(PathData, SubpathsAreDroppedClosedAndKeptByTheRules) {
    const Path square{{0, 1, 1, 1, 3}, {10, 20, 30, 20, 30, 40, 10, 40, 10, 20}};
    const Path openTriangle{{0, 1, 1}, {0, 0, 10, 0, 10, 10}};
    const Path closedTriangle{{0, 1, 1, 1, 3}, {0, 0, 10, 0, 10, 10, 0, 0, 0, 0}};
    const Path closeOnly{{0, 1, 1, 3}, {0, 0, 10, 0, 10, 10, 0, 0}};
    const Path singleLine{{0, 1}, {0, 0, 5, 5}};
    const Path twoMoves{{0, 0, 1, 1}, {1, 1, 5, 5, 6, 5, 6, 6}};
    const Path moveLast{{0, 1, 1, 0}, {0, 0, 4, 0, 4, 4, 9, 9}};
    const Path repeatedPoint{{0, 1, 1, 1}, {0, 0, 3, 0, 3, 0, 3, 3}};
    const Path backToStart{{0, 1}, {2, 2, 2, 2}};
    PathDataOptions plain;
    // With closed set, a subpath is treated as filled and gets a z even without a close entry.
    // closeWithLine adds the last side just when it is missing: closeOnly stops at 10 10 and gains
    // L0 0, while closedTriangle is already back at 0 0 and gets no second one. The table refers
    // to the paths above and does not copy them.
    const struct {
        const char* what;
        const Path& path;
        PathDataOptions options;
        bool closed;
        const char* data;
    } cases[] = {
        {"a closed square", square, ordinary(), true, "M10 20L30 20L30 40L10 40L10 20z"},
        {"a filled open subpath gets z", openTriangle, plain, true, "M0 0L10 0L10 10z"},
        {"a stroked open subpath stays open", openTriangle, plain, false, "M0 0L10 0L10 10"},
        {"a triangle back at its start", closedTriangle, ordinary(), true, "M0 0L10 0L10 10L0 0z"},
        {"close with a line adds the last side", closeOnly, ordinary(), true, "M0 0L10 0L10 10L0 0z"},
        {"without it the close alone", closeOnly, plain, true, "M0 0L10 0L10 10z"},
        {"a single line is dropped when filled", singleLine, plain, true, ""},
        {"and kept when stroked", singleLine, plain, false, "M0 0L5 5"},
        {"the first of two moves is dropped", twoMoves, plain, false, "M5 5L6 5L6 6"},
        {"a move at the end is dropped, once closed", moveLast, plain, true, "M0 0L4 0L4 4z"},
        {"a line to the current point is dropped", repeatedPoint, plain, false, "M0 0L3 0L3 3"},
        {"unless that point is the start", backToStart, plain, false, "M2 2L2 2"},
    };
    for (const auto& c : cases) EXPECT_EQ(dataOf(c.path, c.options, c.closed), c.data) << c.what;
}

TEST(PathData, CurvesStayCubicOrBecomeQuadratics) {
    const Path straight{{0, 2, 2, 2}, {0, 0, 1, 0, 2, 0, 3, 0}};
    // The three entries of operator 2 make up one C with two controls and an end point.
    EXPECT_EQ(dataOf(straight, PathDataOptions(), false), "M0 0C1 0 2 0 3 0");
    // Both controls lie on the line from start to end, so a single line replaces the curve.
    EXPECT_EQ(dataOf(straight, withQuadratics(true), false), "M0 0L3 0");

    // A gentle curve fits one quadratic by the fixed method: its control is
    // 0.75 (P1 + P2) - 0.25 (P0 + P3).
    const Path gentle{{0, 2, 2, 2}, {0, 0, 4, 4, 8, 4, 12, 0}};
    // The controls add up to (12, 8) and the ends to (12, 0), so the quadratic's control is (9 -
    // 3, 6 - 0) = (6, 6). The tolerance of 100 keeps the curve from being split first.
    EXPECT_EQ(dataOf(gentle, withQuadratics(false, 100), false), "M0 0Q6 6 12 0");

    // A quarter circle starts vertical and ends horizontal: the adaptive method
    // halves it before any quadratic fits.
    const float k = 55.2285f;
    // For a radius of 100, controls about 55.23 along the tangents give the usual cubic for a
    // quarter circle.
    const Path quarter{{0, 2, 2, 2}, {100, 0, 100, k, k, 100, 0, 100}};
    for (const bool adaptive : {true, false}) {
        const std::string data = dataOf(quarter, withQuadratics(adaptive), false);
        // The exact number of pieces is left open, as the two methods may split differently. What
        // must hold is that there are at least two, none has become a line and the last one ends
        // on the curve's own end point.
        EXPECT_GE(std::count(data.begin(), data.end(), 'Q'), 2) << data;
        EXPECT_EQ(data.find('L'), std::string::npos) << data;
        EXPECT_TRUE(data.ends_with("0 100")) << data;
    }
}

TEST(PathData, BadDataFailsAndHostileNumbersEndQuickly) {
    std::string text;
    // Operator 7 is unknown, which fails the whole conversion.
    EXPECT_FALSE(convert(Path{{0, 7}, {0, 0, 1, 1}}, PathDataOptions(), false, text));
    EXPECT_FALSE(convert(Path{{0, 2, 2}, {0, 0, 1, 1, 2, 2}}, PathDataOptions(), false, text));  // a cut cubic
    // No entries is a valid path and gives empty text, not a failure.
    EXPECT_TRUE(convert(Path{}, PathDataOptions(), true, text));
    EXPECT_EQ(text, "");

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = std::numeric_limits<float>::max();
    // A fit test on NaN or on differences that overflow cannot be relied on to succeed, so
    // splitting needs a limit of its own.
    const Path wild{{0, 2, 2, 2}, {0, 0, nan, 1, huge, -huge, 5, 5}};
    // With a tolerance of 0 no quadratic is close enough to this curve, which would keep the
    // splitting going in the same way.
    const Path curly{{0, 2, 2, 2}, {0, 0, 0, 100, 100, 100, 100, 0}};
    for (const auto& [path, options] : {std::pair{&wild, withQuadratics(true)}, std::pair{&wild, withQuadratics(false)},
                                        std::pair{&curly, withQuadratics(false, 0)},
                                        std::pair{&curly, withQuadratics(true, 0)}}) {
        EXPECT_TRUE(convert(*path, options, false, text));
        // The limit holds for the finished text of one cubic. Even when it is reached, the path
        // must still arrive at its end point, as the next check shows.
        EXPECT_LE(std::count(text.begin(), text.end(), 'Q'), 4096);
        EXPECT_TRUE(text.ends_with("5 5") || text.ends_with("100 0")) << text.substr(0, 80);
    }
}

TEST(PathData, NumbersAreRoundedAndSeparatedAsAsked) {
    // With a precision of 2 or 3 the value is rounded down, so -1.23456 becomes -1.235 and -0.0001
    // becomes -0.001. With 0 the results are the nearest multiples of 0.05: 1.26 gives 1.25 and
    // -0.01 gives 0. At most six significant digits are written, hence 1234.57, and huge values
    // are held at 1e+15.
    const struct {
        std::int32_t precision;
        float value;
        const char* text;
    } cases[] = {{3, 1.23456f, "1.234"},   {3, -1.23456f, "-1.235"}, {0, 1.26f, "1.25"},
                 {0, 1.224f, "1.2"},       {3, 1234.567f, "1234.57"}, {2, 0.5f, "0.5"},
                 {3, -0.0001f, "-0.001"},  {0, -0.01f, "0"},          {0, 1e30f, "1e+15"}};
    for (const auto& c : cases) {
        PathDataOptions options;
        options.precision = c.precision;
        // The callback is driven directly, so the rounding is tested without the converter's rules
        // for dropping subpaths.
        StringPathCallback callback(options);
        callback.MoveTo(c.value, 0);
        EXPECT_EQ(callback.GetText(), std::string("M") + c.text + " 0") << c.value << " at " << c.precision;
    }
    PathDataOptions comma;
    comma.commaSeparator = true;
    EXPECT_EQ(dataOf(Path{{0, 1}, {1, 2, 3, 4}}, comma, false), "M1,2L3,4");
    StringPathCallback callback(comma);
    // The callback writes what it is told without asking for a move first; keeping the order is up
    // to the converter.
    callback.CurveTo(1, 2, 3, 4, 5, 6);
    callback.QuadTo(7, 8, 9, 10);
    callback.ClosePath();
    EXPECT_EQ(callback.GetText(), "C1,2,3,4,5,6Q7,8,9,10z");
}

TEST(PathTests, EmptinessZeroLengthSubpathsAndCorners) {
    constexpr float pi = std::numbers::pi_v<float>;
    EXPECT_TRUE(PathIsEmpty(PathEntries{}));
    // Moves alone draw nothing, so a path of two moves still counts as empty.
    EXPECT_TRUE(PathIsEmpty(Path{{0, 0}, {1, 1, 2, 2}}.entries()));
    EXPECT_FALSE(PathIsEmpty(Path{{0, 1}, {1, 1, 2, 2}}.entries()));

    const struct {
        const char* what;
        Path path;
        bool zeroLength;
    } subpaths[] = {
        {"a dot", {{0, 1}, {5, 5, 5.00005f, 5}}, true},
        {"a dot then a closed subpath", {{0, 1, 3, 0, 1, 1}, {5, 5, 5, 5, 5, 5, 0, 0, 1, 0, 1, 1}}, true},
        {"a short line", {{0, 1}, {5, 5, 5.001f, 5}}, false},
        {"a dot that goes on", {{0, 1, 1}, {5, 5, 5, 5, 9, 9}}, false},
    };
    for (const auto& c : subpaths) EXPECT_EQ(HasZeroLengthSubpath(c.path.entries()), c.zeroLength) << c.what;

    // The angle is the one between the two sides at a corner, so a straight run gives pi and a
    // sharper corner a smaller value. The spike turns back at 100 0 towards 0 1, which leaves
    // about 0.01. For a curve the direction comes from its first control: 10 0 to 10 10 is at a
    // right angle to the line before it.
    const struct {
        const char* what;
        Path path;
        float angle;
    } corners[] = {
        {"no entries", {}, pi},
        {"a straight run", {{0, 1, 1}, {0, 0, 5, 0, 10, 0}}, pi},
        {"a right angle", {{0, 1, 1}, {0, 0, 10, 0, 10, 10}}, pi / 2},
        {"a closed square", {{0, 1, 1, 1, 3}, {0, 0, 10, 0, 10, 10, 0, 10, 0, 0}}, pi / 2},
        {"a spike", {{0, 1, 1}, {0, 0, 100, 0, 0, 1}}, std::atan2(1.0f, 100.0f)},
        {"a curve's tangent", {{0, 1, 2, 2, 2}, {0, 0, 10, 0, 10, 10, 20, 10, 20, 20}}, pi / 2},
    };
    for (const auto& c : corners) EXPECT_NEAR(MinCornerAngle(c.path.entries()), c.angle, 1e-4) << c.what;
    // Two equal points give no direction, and the answer is then pi, so a repeated point does not
    // pass for a sharp corner.
    EXPECT_FLOAT_EQ(CornerAngle({1, 1}, {1, 1}, {2, 2}), pi);
}

}  // namespace
