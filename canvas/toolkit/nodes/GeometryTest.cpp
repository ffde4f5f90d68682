/*
 * Checks the rectangle and matrix arithmetic against values worked out by hand. The rectangle
 * cases fix which edges belong to a rectangle, what counts as empty and how fractions become whole
 * numbers. The matrix cases fix the order in which scales and offsets combine, which differs
 * between the two matrix types. The inputs are chosen so that exact comparison works, except after
 * a quarter turn.
 */
#include "canvas_nodes/Matrix3x3.h"
#include "canvas_nodes/RectT.h"
#include "canvas_nodes/ScaleOffsetMatrix.h"
#include "testing/RecordingErrorManager.h"

#include <gtest/gtest.h>

namespace {

using namespace zelcore::geom;

TEST(RectGeometry, ContainsTakesLeftAndTopEdgesOnly) {
    // Right and bottom edges lie outside: x 10 plus width 30 puts 40 just past the rectangle.
    const RectF rect{10, 20, 30, 40};
    EXPECT_TRUE(rect.Contains({10, 20}));
    EXPECT_FALSE(rect.Contains({40, 20}));
    EXPECT_FALSE(rect.Contains({10, 60}));
    const RectF flat{10, 20, 0, 40};
    EXPECT_TRUE(flat.IsEmpty());
    EXPECT_FALSE(flat.Contains({10, 20}));
    EXPECT_TRUE(RectL({-5, -5, 10, 10}).Contains({-5, 4}));
    EXPECT_FALSE(RectL({-5, -5, 10, 10}).Contains({5, 0}));
}

TEST(RectGeometry, IntersectAndUnion) {
    struct Case {
        RectF a, b, intersection, unionInB;
    };
    // Union writes its result into the second argument, and a rectangle with a zero or negative
    // side counts as empty.
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}, {0, 0, 15, 15}},
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {0, 0, 0, 0}, {0, 0, 15, 10}},  // touching edges
        {{0, 0, 0, 10}, {3, 3, 2, 2}, {0, 0, 0, 0}, {3, 3, 2, 2}},      // empty first: second unchanged
        {{1, 2, 3, 4}, {7, 7, -1, 5}, {0, 0, 0, 0}, {1, 2, 3, 4}},      // empty second: a copy of the first
    };
    for (const auto& c : cases) {
        RectF intersection = c.a;
        intersection.Intersect(c.b);
        EXPECT_EQ(intersection, c.intersection);
        RectF b = c.b;
        RectF::Union(c.a, b);
        EXPECT_EQ(b, c.unionInB);
    }
    RectL l{0, 0, 10, 10};
    l.Intersect({-5, 8, 8, 8});
    EXPECT_EQ(l, RectL({0, 8, 3, 2}));
}

TEST(RectGeometry, InsetGrowsWithNegativeAmounts) {
    RectF rect{10, 10, 20, 20};
    // Both sides move, so the width loses twice the amount: 20 - 2 * 2 = 16.
    rect.Inset(2, 3);
    EXPECT_EQ(rect, RectF({12, 13, 16, 14}));
    rect.Inset(-2, -3);
    EXPECT_EQ(rect, RectF({10, 10, 20, 20}));
    EXPECT_EQ(rect.BottomRight(), PointT<float>({30, 30}));
}

TEST(RectGeometry, ConversionModes) {
    struct Case {
        RectF rect;
        RectRounding rounding;
        RectL expected;
    };
    // The edges are rounded and the size follows from them: inward, 0.5 and 1.5 both become 1,
    // which leaves width 0; outward they become 0 and 2.
    const Case cases[] = {
        {{0.5f, 0.5f, 1, 1}, RectRounding::Outward, {0, 0, 2, 2}},
        {{0.5f, 0.5f, 1, 1}, RectRounding::Inward, {1, 1, 0, 0}},
        {{0.5f, 0.5f, 1, 1}, RectRounding::Nearest, {1, 1, 1, 1}},
        {{-0.5f, -1.5f, 3, 3}, RectRounding::Nearest, {0, -1, 3, 3}},
        {{-0.2f, -1.7f, 0.4f, 0.4f}, RectRounding::Outward, {-1, -2, 2, 1}},
        {{2, 3, 4, 5}, RectRounding::Inward, {2, 3, 4, 5}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToLongRect(c.rect, c.rounding), c.expected) << static_cast<int>(c.rounding);
    EXPECT_EQ(ToFloatRect({-3, 4, 5, -6}), RectF({-3, 4, 5, -6}));
}

TEST(RectGeometry, RoundToLongRoundsHalvesUpward) {
    // Halves go toward positive infinity, so -2.5 gives -2, where std::round would give -3.
    const std::pair<float, long> cases[] = {{2.5f, 3},   {-2.5f, -2}, {-0.5f, 0},
                                            {-1.5f, -1}, {0.49f, 0},  {-0.51f, -1}};
    for (const auto& [value, expected] : cases) EXPECT_EQ(RoundToLong(value), expected) << value;
}

TEST(ScaleOffsetMatrixGeometry, ConcatAndScaleAbout) {
    ScaleOffsetMatrix a(1, 2, 2, 3);
    // The argument applies after the matrix itself: offset 1 * 4 + 10 = 14, scale 2 * 4 = 8.
    a.Concat({10, 20, 4, 5});
    EXPECT_EQ(a, ScaleOffsetMatrix(14, 30, 8, 15));
    for (const auto& centre : {PointT<float>{0, 0}, PointT<float>{7, -3}}) {
        ScaleOffsetMatrix m(5, 5, 1, 1);
        m.ScaleAbout(1, 1, centre.x, centre.y);
        EXPECT_EQ(m, ScaleOffsetMatrix(5, 5, 1, 1));
    }
    // The new scale applies before the offset already there, so the offset stays 5; Matrix3x3
    // below does it the other way round.
    ScaleOffsetMatrix byOrigin(5, 5, 1, 1);
    byOrigin.ScaleAbout(2, 2, 0, 0);
    EXPECT_EQ(byOrigin, ScaleOffsetMatrix(5, 5, 2, 2));
    ScaleOffsetMatrix byCentre(true);
    byCentre.ScaleAbout(2, 2, 10, 10);
    EXPECT_EQ(byCentre.Map({10, 10}), PointT<float>({10, 10}));
    EXPECT_EQ(byCentre.Map({11, 10}), PointT<float>({12, 10}));
}

TEST(ScaleOffsetMatrixGeometry, InvertReportsZeroScale) {
    core_testing::ScopedRecordingErrorManager errors;
    // Reports are recorded and not thrown, so the checks after a failed Invert still run.
    errors->throwOnReport = false;
    ScaleOffsetMatrix good(10, 20, 2, 4);
    EXPECT_TRUE(good.Invert());
    EXPECT_EQ(good, ScaleOffsetMatrix(-5, -5, 0.5f, 0.25f));
    EXPECT_TRUE(errors->reports.empty());

    // A zero scale on one axis fails the call, yet the other axis is inverted all the same: its
    // offset becomes -10 * 0.5 = -5.
    ScaleOffsetMatrix singular(10, 20, 2, 0);
    EXPECT_FALSE(singular.Invert());
    EXPECT_EQ(singular.offsetX, -5);
    EXPECT_EQ(singular.offsetY, 0);  // -20 times the zero scale
    EXPECT_EQ(singular.scaleX, 0.5f);
    EXPECT_EQ(singular.scaleY, 0);
    ASSERT_EQ(errors->reports.size(), 1u);
    EXPECT_EQ(errors->reports[0].messageKey,
              "$$$/zel/geom/matrix/Error/NonInvertableMatrix=Matrix cannot be inverted.");
    EXPECT_EQ(errors->reports[0].category, 107);
    EXPECT_EQ(errors->reports[0].code, 0);
    EXPECT_TRUE(errors->reports[0].flag);
}

TEST(ScaleOffsetMatrixGeometry, TransformRectKeepsCornerOrder) {
    RectF rect{1, 2, 3, 4};
    // The corner is mapped and the size scaled, so a negative scale leaves a negative width, 3 *
    // -1, and the corners are not swapped.
    ScaleOffsetMatrix(10, 10, -1, 2).TransformRect(rect);
    EXPECT_EQ(rect, RectF({9, 14, -3, 8}));
}

TEST(Matrix3x3Geometry, ComposesInRowVectorOrder) {
    Matrix3x3 m;
    m.Translate(10, 0);
    m.ScaleAbout(2, 2, 0, 0);  // applies after the translation
    // (1 + 10) * 2 = 22; scaling first would give 12.
    EXPECT_EQ(m.Map({1, 1}), PointT<float>({22, 2}));

    Matrix3x3 unchanged;
    unchanged.ScaleAbout(1, 1, 5, 5);
    // The comparison below is exact, so two full turns must leave no rounding residue.
    unchanged.RotateAbout(720, 5, 5);
    EXPECT_EQ(unchanged, Matrix3x3());

    Matrix3x3 rotation;
    rotation.RotateAbout(90, 10, 10);
    const auto turned = rotation.Map({20, 10});
    EXPECT_NEAR(turned.x, 10, 1e-4);
    EXPECT_NEAR(turned.y, 20, 1e-4);
    const auto centre = rotation.Map({10, 10});
    EXPECT_NEAR(centre.x, 10, 1e-4);
    EXPECT_NEAR(centre.y, 10, 1e-4);
}

TEST(Matrix3x3Geometry, FromScaleOffsetMapsAlike) {
    const ScaleOffsetMatrix view(3, -4, 2, 0.5f);
    const Matrix3x3 m = Matrix3x3::FromScaleOffset(view);
    for (const PointT<float> p : {PointT<float>{0, 0}, PointT<float>{7, 9}, PointT<float>{-2, 3}})
        EXPECT_EQ(m.Map(p), view.Map(p));
    // With row vectors, an affine map has 0, 0, 1 in its third column.
    EXPECT_EQ(m.m[2], 0);
    EXPECT_EQ(m.m[5], 0);
    EXPECT_EQ(m.m[8], 1);
}

}  // namespace
