/*
 * Exercises the graphics state stack together with the path code it rests on: the segment buffer,
 * the path walker and the test that lets clipping be skipped. Drawing calls append to the current
 * state's path, whose stored points reach the page through the base matrix, while the user matrix
 * keeps the part of the transformation applied before storing. Changing the matrix may therefore
 * rewrite stored points, and many checks compare page positions before and after. Paths are arrays
 * of op codes with two floats for each op: 0 moves, 1 draws a line, three 2s make one curve and 3
 * closes.
 */
#include "../src/ClipShortcut.h"
#include "../src/PathWalk.h"
#include "VantryTesting.h"
#include "kivhandles/HostOperations.h"
#include "vantryport/SWFGStateStack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using vantry::PathSegmentBuffer;
using vantry::SWFGStateStack;
using vantry_testing::VantryTest;

class GStateStack : public VantryTest {
protected:
    // The stack's host objects go before the host counts what is left.
    void TearDown() override {
        // The reference named stack dangles from here on, so nothing later in the teardown may use
        // it.
        owned.reset();
        VantryTest::TearDown();
    }

    std::vector<KIVInt32> ops() const {
        const auto& path = stack.current().path;
        return {path.ops(), path.ops() + path.count()};
    }
    // A close has a point of its own as well, so the length is two floats for each op without
    // exception.
    std::vector<float> points() const {
        const auto& path = stack.current().path;
        return {path.points(), path.points() + 2 * path.count()};
    }
    // Every stored point carried to the page through the base matrix.
    std::vector<std::pair<float, float>> page() const {
        std::vector<std::pair<float, float>> out;
        const auto& s = stack.current();
        for (KIVInt32 i = 0; i < s.path.count(); ++i) {
            float x = s.path.points()[2 * i], y = s.path.points()[2 * i + 1];
            vantry::MapPoint(s.baseMatrix, x, y);
            out.emplace_back(x, y);
        }
        return out;
    }

    std::unique_ptr<SWFGStateStack> owned = std::make_unique<SWFGStateStack>();
    // Members are initialised in the order they are declared, so this has to stay below owned.
    SWFGStateStack& stack = *owned;
};

// The expected list needs six values, in the order a, b, c, d, tx, ty; a shorter one would be read
// past its end.
void expectMatrix(const KIVMatrix& m, std::vector<float> expected, float within = 1e-5f) {
    const float got[] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], expected[i], within) << "coefficient " << i;
}

TEST_F(GStateStack, PathConstructionRules) {
    struct Case {
        const char* name;
        std::function<void(SWFGStateStack&)> draw;
        std::vector<KIVInt32> ops;
        bool zeroLength;
        bool curves;
    };
    // In the chord cases the control points lie on the straight line to the end, as (1,1) and
    // (2,2) do between (0,0) and (3,3), so one line is stored instead of three curve points.
    // HasCurves still turns true, because it records the call and not the stored ops.
    const Case cases[] = {
        {"repeated MoveTo to one point", [](auto& s) { s.MoveTo(5, 5), s.MoveTo(5, 5); }, {0}, false, false},
        {"MoveTo to two points", [](auto& s) { s.MoveTo(5, 5), s.MoveTo(6, 6); }, {0, 0}, false, false},
        {"zero-length LineTo after MoveTo",
         [](auto& s) { s.MoveTo(0, 0), s.LineTo(0, 0); },
         {0, 1},
         true,
         false},
        {"a second zero-length LineTo is dropped",
         [](auto& s) { s.MoveTo(0, 0), s.LineTo(0, 0), s.LineTo(0, 0); },
         {0, 1},
         true,
         false},
        {"curve on its chord",
         [](auto& s) { s.MoveTo(0, 0), s.CurveTo(1, 1, 2, 2, 3, 3); },
         {0, 1},
         false,
         true},
        {"real curve",
         [](auto& s) { s.MoveTo(0, 0), s.CurveTo(0, 1, 2, 1, 3, 0); },
         {0, 2, 2, 2},
         false,
         true},
        {"CurveToV on its chord",
         [](auto& s) { s.MoveTo(0, 0), s.CurveToV(1, 0, 2, 0); },
         {0, 1},
         false,
         true},
        {"close twice adds one close",
         [](auto& s) { s.MoveTo(0, 0), s.LineTo(4, 0), s.ClosePath(), s.ClosePath(); },
         {0, 1, 3},
         false,
         false},
        {"a move after a curve keeps HasCurves",
         [](auto& s) { s.MoveTo(0, 0), s.CurveTo(0, 1, 2, 1, 3, 0), s.MoveTo(9, 9), s.LineTo(10, 9); },
         {0, 2, 2, 2, 0, 1},
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one stack, so NewPath has to clear the ops and both flags: the double
        // close expects no curves straight after a case that set them.
        stack.NewPath();
        c.draw(stack);
        EXPECT_EQ(ops(), c.ops);
        EXPECT_EQ(stack.current().zeroLengthAfterMoveTo, c.zeroLength);
        EXPECT_EQ(stack.HasCurves(), c.curves);
    }
}

TEST_F(GStateStack, SegmentsWithoutACurrentPointRaise) {
    EXPECT_THROW(stack.LineTo(1, 1), KIV_T_MT::CKIVError);
    EXPECT_THROW(stack.CurveTo(0, 1, 2, 1, 3, 0), KIV_T_MT::CKIVError);
    EXPECT_THROW(stack.CurveToV(2, 1, 3, 0), KIV_T_MT::CKIVError);
    // Closing with no current point is silently ignored, unlike the segments above. The empty path
    // also shows that the calls that threw stored nothing.
    stack.ClosePath();
    EXPECT_TRUE(ops().empty());
}

TEST_F(GStateStack, ScaleKeepsUniformScalesAndFoldsOthersKeepingPagePositions) {
    stack.current().lineWidth = 1;
    stack.Scale(2, 2);
    EXPECT_FLOAT_EQ(stack.current().lineWidth, 2);
    expectMatrix(stack.current().userMatrix, {2, 0, 0, 2, 0, 0});
    expectMatrix(stack.current().baseMatrix, {1, 0, 0, 1, 0, 0});

    // The user matrix already scales by 2, so this offset becomes 20, 40 in the whole matrix.
    stack.Translate(10, 20);
    stack.MoveTo(1, 2);
    stack.CurveTo(3, 7, 5, -2, 8, 4);
    stack.LineTo(-3, 6);
    const auto before = page();
    // Unequal factors cannot stay in the user matrix, which must keep a equal to d and b and c at
    // 0. The uneven part goes into the base matrix, and the stored points are recomputed so that
    // they land on the same page positions.
    stack.Scale(2, 3);
    const KIVMatrix user = stack.current().userMatrix;
    EXPECT_EQ(user.b, 0);
    EXPECT_EQ(user.c, 0);
    EXPECT_FLOAT_EQ(user.a, user.d);
    EXPECT_NE(stack.current().baseMatrix.a, stack.current().baseMatrix.d);
    const auto after = page();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(after[i].first, before[i].first, 1e-3) << i;
        EXPECT_NEAR(after[i].second, before[i].second, 1e-3) << i;
    }
    // The whole transformation is what the two concatenations make.
    expectMatrix(stack.GetMatrix(), {4, 0, 0, 6, 20, 40}, 1e-4f);
}

// The last point is folded with the stored points, so that a line back to the
// last point is still seen as one of zero length and a curve's chord test
// still starts where the path ends.
TEST_F(GStateStack, TheLastPointFollowsTheFold) {
    stack.Scale(2, 2);
    stack.Translate(10, 20);
    stack.MoveTo(1, 2);
    stack.LineTo(-3, 6);
    stack.Scale(2, 4);
    EXPECT_EQ(stack.current().lastX, stack.current().path.points()[2]);
    EXPECT_EQ(stack.current().lastY, stack.current().path.points()[3]);
    // In the new units this is the point drawn before: -1.5*2 = -3 and 1.5*4 = 6. The line has no
    // length and is dropped, leaving two ops.
    stack.LineTo(-1.5f, 1.5f);
    EXPECT_EQ(ops().size(), 2u);
}

TEST_F(GStateStack, RotateTurnsTheUserMatrix) {
    // The angle is in degrees; a quarter turn gives cosine 0 and sine 1, with the sine in b and
    // its negative in c.
    stack.Rotate(90);
    expectMatrix(stack.current().userMatrix, {0, 1, -1, 0, 0, 0});
}

TEST_F(GStateStack, ConcatSplitsItsTranslationOnlyUpTo16000) {
    struct Case {
        KIVMatrix t;
        bool split;
    };
    // The limit applies to the offset divided by the scale of its axis: 2*16000/2 is 16000 and
    // still goes to the user matrix, whereas 2*16001/2 and -3*16001/3 exceed it in size and stay
    // in the base matrix.
    const Case cases[] = {{{2, 0, 0, 3, 100, 300}, true},
                          {{2, 0, 0, 3, 2 * 16000, 0}, true},
                          {{2, 0, 0, 3, 2 * 16001, 0}, false},
                          {{2, 0, 0, 3, 0, -3 * 16001}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t.tx + c.t.ty);
        // Concatenations accumulate, so each case needs a stack of its own.
        SWFGStateStack fresh;
        fresh.Concat(c.t);
        const auto& s = fresh.current();
        EXPECT_EQ(s.userMatrix.tx != 0 || s.userMatrix.ty != 0, c.split);
        EXPECT_EQ(s.baseMatrix.tx != 0 || s.baseMatrix.ty != 0, !c.split);
        // Wherever the translation went, the product must be the matrix passed in. The tolerance
        // is wide because floats near 48000 are about 0.004 apart.
        expectMatrix(fresh.GetMatrix(), {c.t.a, c.t.b, c.t.c, c.t.d, c.t.tx, c.t.ty}, 0.01f);
    }
}

// A singular base matrix times a singular, non-conformal concatenation leaves
// nothing to normalise by.
TEST_F(GStateStack, ConcatThatZeroesTheLinearPartDividesByNothing) {
    stack.SetMatrix({1, 0, 0, 0, 0, 0});
    stack.MoveTo(1, 1);
    // The x scale is multiplied by 0 here and the y scale was 0 already, so the whole linear part
    // vanishes. The user matrix must then fall back to the identity, and the stored point must
    // stay finite.
    stack.Concat({0, 0, 0, 1, 0, 0});
    expectMatrix(stack.current().baseMatrix, {0, 0, 0, 0, 0, 0});
    const auto& s = stack.current();
    for (float value : {s.baseMatrix.a, s.baseMatrix.d, s.userMatrix.a, s.userMatrix.d, s.lineWidth})
        EXPECT_TRUE(std::isfinite(value));
    expectMatrix(s.userMatrix, {1, 0, 0, 1, 0, 0});
    for (float value : points()) EXPECT_TRUE(std::isfinite(value));
}

TEST_F(GStateStack, GRestoreGivesBackTheDashAndStopsAtTheFirstState) {
    const float dash[] = {3, 1};
    stack.SetLineDash(0.5f, 2, dash);
    stack.GSave();
    const float other[] = {9};
    // The inner level replaces both the array and the phase; the outer level has to keep its own
    // copy for GRestore to bring back.
    stack.SetLineDash(0, 1, other);
    EXPECT_EQ(stack.Level(), 2);
    stack.GRestore();
    ASSERT_EQ(stack.current().dashCount, 2);
    EXPECT_EQ(static_cast<const float*>(stack.current().dash.data())[0], 3);
    EXPECT_EQ(stack.current().dashPhase, 0.5f);
    // The stack is already at level 1, so these two calls must change neither the level nor the
    // dash.
    stack.GRestore();
    stack.GRestore();
    EXPECT_EQ(stack.Level(), 1);
    EXPECT_EQ(stack.current().dashCount, 2);
}

TEST_F(GStateStack, DashCountsTheHostCannotMeanLeaveTheLineSolid) {
    const float dash[] = {3, 1};
    // The last count times four bytes is -8000000000, which would wrap in 32 bits to the positive
    // size 589934592, so the count itself has to be tested before any size is worked out from it.
    for (KIVInt32 count : {0, -1, -2000000000}) {
        stack.SetLineDash(0, count, dash);
        EXPECT_EQ(stack.current().dashCount, 0) << count;
    }
    stack.SetLineDash(0, 5, nullptr);
    EXPECT_EQ(stack.current().dashCount, 0);
}

TEST_F(GStateStack, The65thPointMovesThePathToTheHeapUnchanged) {
    stack.MoveTo(0, 0);
    // With the MoveTo this makes 64 points, the most that stay inside the object. Successive x
    // values differ, so no line is dropped as zero length.
    for (int i = 1; i < 64; ++i) stack.LineTo(float(i), float(i % 7));
    EXPECT_FALSE(stack.current().path.onHeap());
    const auto before = points();
    stack.LineTo(64, 1);
    EXPECT_TRUE(stack.current().path.onHeap());
    EXPECT_EQ(stack.current().path.count(), 65);
    const auto after = points();
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    // The pushed state must show the same 65 points, so saving has to work for a path on the heap
    // too.
    stack.GSave();
    EXPECT_EQ(points(), after);
}

TEST_F(GStateStack, PathBufferRectangleAndInvalidity) {
    PathSegmentBuffer rect(1, 2, 3, 4);
    EXPECT_EQ(std::vector<KIVInt32>(rect.ops(), rect.ops() + rect.count()),
              (std::vector<KIVInt32>{0, 1, 1, 1, 3}));
    // The close is the fifth op, so its point sits at floats 8 and 9 and repeats the starting
    // corner 1, 2.
    EXPECT_EQ(rect.points()[8], 1);
    EXPECT_EQ(rect.points()[9], 2);
    PathSegmentBuffer empty;
    // The buffer does not throw for a line without a start; it turns invalid and stays so, which
    // is why the MoveTo after it adds nothing.
    empty.LineTo(1, 1);
    empty.MoveTo(2, 2);
    EXPECT_FALSE(empty.valid());
    EXPECT_EQ(empty.count(), 0);
}

// Spells a walk as text, one letter for each call followed by the x of its point cut to a whole
// number; a curve gives only its end point.
struct Heard final : vantry::PathVisitor {
    std::string said;
    void move(const float* p) override { said += "M" + std::to_string(int(p[0])); }
    void line(const float* p) override { said += "L" + std::to_string(int(p[0])); }
    void curve(const float*, const float*, const float* e) override {
        said += "C" + std::to_string(int(e[0]));
    }
    void close() override { said += "Z"; }
};

// A path whose last curve lacks points ends the walk at that curve.
TEST_F(GStateStack, WalkEndsAtAnIncompleteCurve) {
    // Each x equals the index of its point, so the text tells which point a call received.
    const float points[] = {0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0};
    struct Case {
        std::vector<KIVInt32> ops;
        std::string said;
    };
    // In the first case the curve takes points 2, 3 and 4, hence C4. The next two run out with two
    // and one curve points left and stop without a call for them. In the last, the unknown op 7 is
    // passed over but still uses up point 1, so the line gets point 2.
    const Case cases[] = {{{0, 1, 2, 2, 2, 3}, "M0L1C4Z"},
                          {{0, 1, 1, 1, 2, 2}, "M0L1L2L3"},
                          {{0, 1, 1, 1, 1, 2}, "M0L1L2L3L4"},
                          {{0, 7, 1, 3, 3, 3}, "M0L2ZZZ"}};
    for (const Case& c : cases) {
        Heard heard;
        vantry::WalkPath(static_cast<KIVInt32>(c.ops.size()), points, c.ops.data(), heard);
        EXPECT_EQ(heard.said, c.said);
    }
}

TEST_F(GStateStack, ClipsIntersect) {
    const auto square = [](float x0, float y0, float x1, float y1) {
        PathSegmentBuffer b(x0, y0, x1, y1);
        return KIV_T_MT::CROVPath(KIV_T_MT::CROVPath::adopt(
            KIV_T_MT::NewROVPathFromPoints(b.count(), b.points(), b.ops(), false, 0)));
    };
    stack.SetClip(square(0, 0, 10, 10));
    stack.SetClip(square(5, 5, 20, 20));
    // The box starts inside out, so the clip's own bounds result whether the call widens the box
    // it is given or overwrites it.
    float box[4] = {1e9f, 1e9f, -1e9f, -1e9f};
    stack.current().clip.GetBoundingBox(nullptr, box);
    EXPECT_NEAR(box[0], 5, 1e-3);
    EXPECT_NEAR(box[1], 5, 1e-3);
    EXPECT_NEAR(box[2], 10, 1e-3);
    EXPECT_NEAR(box[3], 10, 1e-3);
    // This square misses the 5 to 10 overlap left by the first two, so the clip becomes an empty
    // path and is not replaced by the new square.
    stack.SetClip(square(30, 30, 40, 40));
    EXPECT_EQ(stack.current().clip.GetPathData().count, 0);
}

// A clip wholly inside the other is kept as it is, curves and all.
TEST_F(GStateStack, AnInnerClipKeepsItsCurves) {
    PathSegmentBuffer outer(0, 0, 100, 100), inner;
    inner.MoveTo(10, 10);
    inner.CurveTo(30, 0, 50, 20, 40, 40);
    inner.ClosePath();
    for (const PathSegmentBuffer* b : {&outer, &inner})
        stack.SetClip(KIV_T_MT::CROVPath(KIV_T_MT::CROVPath::adopt(
            KIV_T_MT::NewROVPathFromPoints(b->count(), b->points(), b->ops(), false, 0))));
    const auto clip = stack.current().clip.GetPathData();
    EXPECT_EQ(std::vector<KIVInt32>(clip.ops, clip.ops + clip.count), (std::vector<KIVInt32>{0, 2, 2, 2, 3}));
}

}  // namespace

// Where the clip is a rectangle holding the path, cutting is skipped; whenever
// the shortcut answers yes, the host's booleans give the very same path.
TEST_F(GStateStack, ARectangleHoldingThePathNeedsNoBooleans) {
    // Holds two floats for each op; the host is given only the op count, so the arrays must match
    // in length.
    struct Shape {
        std::vector<float> points;
        std::vector<KIVInt32> ops;
    };
    const Shape page{{0, 0, 100, 0, 100, 100, 0, 100}, {0, 1, 1, 1}};
    // The starting corner comes twice more at the end, once as a line and once on the close, and
    // the shape must still be recognised as a rectangle.
    const Shape pageRepeated{{0, 100, 0, 0, 100, 0, 100, 100, 0, 100, 0, 100}, {0, 1, 1, 1, 1, 3}};
    const Shape diamond{{50, 0, 100, 50, 50, 100, 0, 50}, {0, 1, 1, 1}};
    const Shape twoBoxes{{0, 0, 100, 0, 100, 100, 0, 100, 200, 0, 300, 0, 300, 100, 200, 100},
                         {0, 1, 1, 1, 0, 1, 1, 1}};
    const Shape curve{{10, 10, 30, 0, 50, 20, 40, 40, 0, 0}, {0, 2, 2, 2, 3}};
    const Shape whole{{0, 0, 0, 100, 100, 100, 100, 0}, {0, 1, 1, 1}};
    const Shape outside{{10, 10, 120, 10, 50, 50}, {0, 1, 1}};
    const Shape hairline{{10, 10, 50, 50, 10, 10}, {0, 1, 1}};
    // This triangle has an area of only 0.05*0.05/2 = 0.00125, so the shortcut declines to answer
    // yes.
    const Shape tiny{{10, 10, 10.05f, 10, 10.05f, 10.05f}, {0, 1, 1}};
    const Shape cutShort{{10, 10, 30, 0, 50, 20}, {0, 2, 2}};
    // Comparisons with NaN are false, so a bounds check that only looks for coordinates beyond an
    // edge would let this point through.
    const float nan = std::nanf("");
    const Shape notANumber{{10, 10, nan, 20, 50, 50}, {0, 1, 1}};
    // The shapes are held by reference and must outlive the table. The evenOdd flag applies to the
    // path alone; the clip is always passed without it.
    struct Case {
        const char* name;
        const Shape& clip;
        const Shape& path;
        bool evenOdd, smallerThanClip, leaves;
    };
    const Case cases[] = {
        {"curve in the page", page, curve, false, false, true},
        {"curve, clip inside the page", page, curve, false, true, true},
        {"page given corner by corner again", pageRepeated, curve, false, true, true},
        {"path as large as the page filled", page, whole, false, false, true},
        {"path as large as the page clipped", page, whole, false, true, false},
        {"path leaving the page", page, outside, false, false, false},
        {"even-odd path", page, curve, true, false, false},
        {"path without area", page, hairline, false, false, false},
        {"path too small to be sure of", page, tiny, false, false, false},
        {"curve the points end inside", page, cutShort, false, false, false},
        {"point that is not a number", page, notANumber, false, false, false},
        {"clip turned on its corner", diamond, curve, false, false, false},
        {"clip of two rectangles", twoBoxes, curve, false, false, false},
    };
    // The result borrows the shape's arrays without copying them, so it is valid only while the
    // shape lives.
    const auto data = [](const Shape& shape, bool evenOdd) {
        KIV_T_MT::CROVPath::Data d;
        d.count = static_cast<KIVInt32>(shape.ops.size());
        d.points = shape.points.data();
        d.ops = shape.ops.data();
        d.flags = evenOdd ? kROVPathEvenOdd : 0;
        return d;
    };
    const auto hostPath = [](const Shape& shape, bool evenOdd) {
        return KIV_T_MT::CROVPath(KIV_T_MT::CROVPath::adopt(KIV_T_MT::NewROVPathFromPoints(
            static_cast<KIVInt32>(shape.ops.size()), shape.points.data(), shape.ops.data(), evenOdd, 0)));
    };
    const auto arrays = [](const KIV_T_MT::CROVPath& path) {
        const auto d = path.GetPathData();
        return std::make_pair(std::vector<float>(d.points, d.points + 2 * d.count),
                              std::vector<KIVInt32>(d.ops, d.ops + d.count));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vantry::CutLeavesPath(data(c.clip, false), data(c.path, c.evenOdd), c.smallerThanClip),
                  c.leaves);
        // A no only means that the cut has to be made; it does not claim that the result would
        // differ, so there is nothing to compare.
        if (!c.leaves) continue;
        const KIV_T_MT::CROVPath clip = hostPath(c.clip, false), path = hostPath(c.path, c.evenOdd);
        // The flag also decides which path is the receiver, so the comparison uses the operand
        // order the shortcut was asked about.
        const KIV_T_MT::CROVPath cut = c.smallerThanClip ? clip.Intersect(path) : path.Intersect(clip);
        // Both sides are optimised first and then compared exactly, coordinates as well as ops.
        EXPECT_EQ(arrays(cut.Optimize()), arrays(path.Optimize()));
    }
}
