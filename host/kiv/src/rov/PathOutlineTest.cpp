// The stand-in's stroke outlines (GDI+ widening) and its rectangle-in-path
// test (Clipper), measured on the paths they answer.
#include "PathBooleans.h"
#include "PathStroke.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using kivhost::PathData;

// Takes (x, y) pairs; closed adds the start point again with a close, so it needs at least one
// pair.
PathData polyline(std::vector<float> points, bool closed = false, KIVInt32 flags = 0) {
    PathData path;
    path.points = std::move(points);
    for (size_t i = 0; i < path.points.size() / 2; ++i) path.ops.push_back(i == 0 ? kROVPathMove : kROVPathLine);
    if (closed) {
        path.points.insert(path.points.end(), {path.points[0], path.points[1]});
        path.ops.push_back(kROVPathClose);
    }
    path.flags = flags;
    return path;
}

ROVStrokeParams pen(float width, KIVInt32 cap, KIVInt32 join, float miterLimit = 10) {
    // Zeroing leaves dashCount 0 and dash null until a test sets them. The tables below name the
    // values: caps 0 butt, 1 round, 2 square; joins 0 miter, 1 round, 2 bevel.
    ROVStrokeParams params{};
    params.width = width;
    params.cap = cap;
    params.join = join;
    params.miterLimit = miterLimit;
    return params;
}

struct Box {
    // Inverted extremes, so the first point sets all four sides.
    float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
};

Box boundsOf(const PathData& path) {
    Box box;
    for (size_t i = 0; i + 1 < path.points.size(); i += 2) {
        box.x0 = std::min(box.x0, path.points[i]);
        box.x1 = std::max(box.x1, path.points[i]);
        box.y0 = std::min(box.y0, path.points[i + 1]);
        box.y1 = std::max(box.y1, path.points[i + 1]);
    }
    return box;
}

// The area the outline's sub-paths enclose, each taken by the shoelace rule
// over its points (curves by their control polygon), summed without sign.
double areaOf(const PathData& path, int* subpaths = nullptr) {
    // finish adds no edge from the last point back to the first, so a sub-path counts in full only
    // when its last point repeats its start, as polyline's close does. Taking the absolute value
    // per sub-path keeps opposite windings from cancelling, so a hole would add to the total.
    double total = 0, twice = 0;
    int count = 0;
    size_t start = 0;
    auto finish = [&](size_t end) {
        for (size_t i = start; i + 1 < end; ++i)
            twice += double(path.points[2 * i]) * path.points[2 * i + 3] -
                     double(path.points[2 * i + 2]) * path.points[2 * i + 1];
        total += std::fabs(twice) / 2;
        twice = 0;
    };
    for (size_t i = 0; i < path.ops.size(); ++i) {
        if (path.ops[i] != kROVPathMove) continue;
        // The first move has nothing before it to finish; the call after the loop takes the last
        // sub-path.
        if (i > start) finish(i);
        start = i;
        ++count;
    }
    finish(path.ops.size());
    if (subpaths) *subpaths = count;
    return total;
}

PathData outline(const PathData& path, const ROVStrokeParams& params) {
    const auto made = kivhost::strokeOutline(path, params, 2.0f);
    EXPECT_TRUE(made.has_value());
    // The empty path lets the test go on after a failed expectation instead of throwing on an
    // empty optional.
    return made.value_or(PathData{});
}

const PathData kLine = polyline({0, 0, 100, 0});

// The line is 100 long and 10 wide, so its body is 1000. Round caps add a half disc of radius 5 at
// each end, 78.5 together; square caps add 5 x 10 at each end, 100 together. The area may be off
// by 2 percent, 20 for the butt case.
TEST(StrokeOutline, CapsExtendTheEndsAsTheyShould) {
    struct Case {
        const char* name;
        KIVInt32 cap;
        float x0, x1;
        double area;
    } cases[] = {
        {"butt", 0, 0, 100, 100 * 10},
        {"round", 1, -5, 105, 100 * 10 + std::numbers::pi * 25},
        {"square", 2, -5, 105, 110 * 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PathData made = outline(kLine, pen(10, c.cap, 0));
        const Box box = boundsOf(made);
        EXPECT_NEAR(box.x0, c.x0, 0.1);
        EXPECT_NEAR(box.x1, c.x1, 0.1);
        EXPECT_NEAR(box.y0, -5, 0.1);
        EXPECT_NEAR(box.y1, 5, 0.1);
        EXPECT_NEAR(areaOf(made), c.area, 0.02 * c.area);
    }
}

bool hasVertexNear(const PathData& path, float x, float y) {
    for (size_t i = 0; i + 1 < path.points.size(); i += 2)
        if (std::fabs(path.points[i] - x) < 0.05f && std::fabs(path.points[i + 1] - y) < 0.05f) return true;
    return false;
}

// A right angle at (100, 0), the line going on down to (100, 100), 10 wide:
// the outer corner is the square's corner (105, -5) for a miter, an arc for a
// round join and nothing beyond the cut from (105, 0) to (100, -5) for a bevel.
TEST(StrokeOutline, JoinsShapeTheOuterCorner) {
    const PathData corner = polyline({0, 0, 100, 0, 100, 100});
    struct Case {
        const char* name;
        KIVInt32 join;
        bool squareCorner, arc;
    } cases[] = {
        {"miter", 0, true, false},
        {"round", 1, false, true},
        {"bevel", 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PathData made = outline(corner, pen(10, 0, c.join));
        const Box box = boundsOf(made);
        EXPECT_NEAR(box.x1, 105, 0.1);
        EXPECT_NEAR(box.y0, -5, 0.1);
        EXPECT_EQ(hasVertexNear(made, 105, -5), c.squareCorner);
        bool beyondTheCut = false;
        for (size_t i = 0; i + 1 < made.points.size(); i += 2) {
            const float x = made.points[i], y = made.points[i + 1];
            // The cut runs along (x - 100) - y = 5, and a larger value lies beyond it. The middle
            // of an arc, near (103.5, -3.5), gives about 7 and counts; a bevel's corners give 5
            // and don't. The miter's tip gives 10 and is excluded, since hasVertexNear covers it.
            if (x > 100.05f && y < -0.05f && (x - 100) - y > 5.05f && !(x > 104.9f && y < -4.9f))
                beyondTheCut = true;
        }
        EXPECT_EQ(beyondTheCut, c.arc);
    }
}

// A corner of 10°: its miter reaches 1 / sin 5° ≈ 11.5 half-widths out, past a
// limit of 5, which cuts it.
TEST(StrokeOutline, TheMiterLimitCutsASharpCorner) {
    const double radians = 10 * std::numbers::pi / 180;
    const PathData sharp =
        polyline({0, 0, 100, 0, float(100 - 100 * std::cos(radians)), float(100 * std::sin(radians))});
    const float tipWithoutLimit = boundsOf(outline(sharp, pen(10, 0, 0, 20))).x1;
    const float tipCut = boundsOf(outline(sharp, pen(10, 0, 0, 5))).x1;
    EXPECT_NEAR(tipWithoutLimit, 100 + 5 / std::sin(radians / 2) * std::cos(radians / 2), 1.0);
    // A limit of 5 allows 5 half-widths of 5, so 25 past the corner, plus half a unit of
    // tolerance.
    EXPECT_LE(tipCut, 100 + 5 * 5 + 0.5);
    EXPECT_GT(tipCut, 100);
}

// Each dash is expected as a sub-path of its own, so areaOf can count them. The area is drawn
// length times width: 60 x 10 = 600 for the first case, 60 x 2 = 120 for the thin pen. A phase of
// 50 is 10 past the period of 40 and has to match the second case.
TEST(StrokeOutline, DashesAreMeasuredInDrawingUnitsFromThePhase) {
    struct Case {
        const char* name;
        float width;
        float phase;
        int pieces;
        double drawnLength;
    } cases[] = {
        {"20 on 20 off", 10, 0, 3, 60},      // 0-20, 40-60, 80-100
        {"a phase of 10", 10, 10, 3, 50},    // 0-10, 30-50, 70-90
        {"a thinner pen", 2, 0, 3, 60},      // the same lengths whatever the width
        {"a phase past the pattern", 10, 50, 3, 50},  // 50 is 10 into the second period
    };
    const float dashes[] = {20, 20};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ROVStrokeParams params = pen(c.width, 0, 0);
        params.dashCount = 2;
        params.dash = dashes;
        params.dashPhase = c.phase;
        int pieces = 0;
        const double area = areaOf(outline(kLine, params), &pieces);
        EXPECT_EQ(pieces, c.pieces);
        EXPECT_NEAR(area, c.drawnLength * c.width, 0.03 * c.drawnLength * c.width);
    }
}

// Both widths have to give the very same points, and over a length of 100 an area below 150 means
// a line thinner than 1.5 units on average.
TEST(StrokeOutline, ThinAndNegativeWidthsDrawTheThinnestLine) {
    const PathData zero = outline(kLine, pen(0, 0, 0));
    const PathData negative = outline(kLine, pen(-4, 0, 0));
    EXPECT_EQ(zero.points, negative.points);
    EXPECT_LT(areaOf(zero), 100 * 1.5);
}

// A refusal is an empty optional, unlike the outline without points that a dot with a butt cap
// gives. These calls bypass the outline helper because it expects a value.
TEST(StrokeOutline, RefusesDashPatternsThatDrawNothingOrGoBackwards) {
    const float zeros[] = {0, 0};
    const float backwards[] = {5, -1};
    const float notANumber[] = {5, NAN};
    for (const float* dash : {zeros, backwards, notANumber}) {
        ROVStrokeParams params = pen(2, 0, 0);
        params.dashCount = 2;
        params.dash = dash;
        EXPECT_FALSE(kivhost::strokeOutline(kLine, params, 2.0f).has_value());
    }
    // pen leaves dash null, so this asks for three dashes without an array.
    ROVStrokeParams missing = pen(2, 0, 0);
    missing.dashCount = 3;
    EXPECT_FALSE(kivhost::strokeOutline(kLine, missing, 2.0f).has_value());
}

// A sub-path that never leaves its point (a move and a line to it, closed or
// not) draws its cap alone, centred on the point; beside a line it adds to
// the line's outline.
TEST(StrokeOutline, ADotDrawsItsCapAroundItsPoint) {
    const PathData dot = polyline({40, 30, 40, 30});
    const PathData closedDot = polyline({40, 30, 40, 30}, true);
    // The line's round caps end at x = 25 and the dot's starts at 35, so the two outlines stay
    // apart as two sub-paths. Their area is two full discs, the line's half caps making one, plus
    // 20 x 10: about 357.
    PathData lineAndDot = polyline({0, 0, 20, 0});
    lineAndDot.points.insert(lineAndDot.points.end(), dot.points.begin(), dot.points.end());
    lineAndDot.ops.insert(lineAndDot.ops.end(), dot.ops.begin(), dot.ops.end());
    struct Case {
        const char* name;
        const PathData& path;
        KIVInt32 cap;
        double area;
        int subpaths;
    } cases[] = {
        {"round", dot, 1, std::numbers::pi * 25, 1},
        {"round, closed", closedDot, 1, std::numbers::pi * 25, 1},
        {"square", dot, 2, 100, 1},
        {"round beside a line", lineAndDot, 1, std::numbers::pi * 50 + 20 * 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PathData made = outline(c.path, pen(10, c.cap, 0));
        int subpaths = 0;
        EXPECT_NEAR(areaOf(made, &subpaths), c.area, 0.03 * c.area);
        EXPECT_EQ(subpaths, c.subpaths);
        PathData around;
        // Keeps the points right of x = 30, so the bounds are the dot's alone even beside the
        // line.
        for (size_t i = 0; i + 1 < made.points.size(); i += 2)
            if (made.points[i] > 30) around.points.insert(around.points.end(), {made.points[i], made.points[i + 1]});
        const Box box = boundsOf(around);
        EXPECT_NEAR(box.x0, 35, 0.1);
        EXPECT_NEAR(box.x1, 45, 0.1);
        EXPECT_NEAR(box.y0, 25, 0.1);
        EXPECT_NEAR(box.y1, 35, 0.1);
    }
    EXPECT_EQ(outline(dot, pen(10, 0, 0)).points.size(), 0u) << "a butt cap has no length to draw";
}

TEST(RectangleInPath, AnswersOutsideInsideOrCrossing) {
    const PathData square = polyline({0, 0, 100, 0, 100, 100, 0, 100}, true);
    // An outer square with a square hole, both drawn the same way round.
    PathData ring = polyline({0, 0, 100, 0, 100, 100, 0, 100}, true, kROVPathEvenOdd);
    const PathData hole = polyline({25, 25, 75, 25, 75, 75, 25, 75}, true);
    ring.points.insert(ring.points.end(), hole.points.begin(), hole.points.end());
    ring.ops.insert(ring.ops.end(), hole.ops.begin(), hole.ops.end());
    PathData filledRing = ring;
    // Both squares wind the same way, so the hole has winding 2: even and thus empty under
    // even-odd, not zero and thus filled once the flag is cleared.
    filledRing.flags = 0;
    // Doubling takes the square to 200 x 200, so the rectangle from 150 to 160 lies inside only if
    // the matrix is applied.
    const KIVMatrix doubled{2, 0, 0, 2, 0, 0};
    // The answer is 1 only when the whole rectangle is covered. Around the whole path, 10000 of
    // 14400 is shared, which makes 2. A shared edge or a rectangle without width has no area and
    // gives 0, even within the square.
    struct Case {
        const char* name;
        const PathData& path;
        KIVInt32 rect[4];
        const KIVMatrix* matrix;
        KIVInt32 answer;
    } cases[] = {
        {"inside", square, {10, 10, 20, 20}, nullptr, 1},
        {"the same rectangle", square, {0, 0, 100, 100}, nullptr, 1},
        {"corners given backwards", square, {20, 20, 10, 10}, nullptr, 1},
        {"far outside", square, {200, 200, 300, 300}, nullptr, 0},
        {"touching an edge", square, {100, 0, 150, 100}, nullptr, 0},
        {"touching a corner", square, {100, 100, 120, 120}, nullptr, 0},
        {"crossing an edge", square, {90, 90, 110, 110}, nullptr, 2},
        {"around the whole path", square, {-10, -10, 110, 110}, nullptr, 2},
        {"in an even-odd hole", ring, {40, 40, 60, 60}, nullptr, 0},
        {"over a non-zero hole", filledRing, {40, 40, 60, 60}, nullptr, 1},
        {"across the hole's edge", ring, {20, 40, 30, 60}, nullptr, 2},
        {"through the matrix", square, {150, 150, 160, 160}, &doubled, 1},
        {"an empty rectangle", square, {10, 10, 10, 20}, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kivhost::rectangleInPath(c.path, c.rect, c.matrix), c.answer);
    }
}

}  // namespace
