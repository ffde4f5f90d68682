/*
 * Tests the rectangle conversions in both directions and the matrix inversion on a scale, a
 * quarter turn and a singular matrix. The singular case runs with a manager that only records,
 * then with one that throws.
 */
#include "canvas_core/Geometry.h"

#include "testing/RecordingErrorManager.h"

#include <gtest/gtest.h>

#include <climits>

using namespace zelcore;

TEST(Geometry, RectanglesConvertBothWays) {
    const std::pair<RectLTRB, RectXYWH> cases[] = {
        {{10, 20, 40, 70}, {10, 20, 30, 50}},
        {{-5, -5, 5, 5}, {-5, -5, 10, 10}},
        {{3, 4, 3, 4}, {3, 4, 0, 0}},
        {{INT_MIN, 0, INT_MAX, 0}, {INT_MIN, 0, -1, 0}},  // wraps, no overflow trap
    };
    for (const auto& [ltrb, xywh] : cases) {
        EXPECT_EQ(rect_ltrb_to_xywh(ltrb), xywh);
        // The wrapping row also survives the way back: INT_MIN plus a width of -1 wraps to
        // INT_MAX.
        EXPECT_EQ(rect_xywh_to_ltrb(xywh), ltrb);
    }
}

TEST(Geometry, InvertsAnAffineMatrixAndLeavesTheThirdColumn) {
    // The translation is in the third row. The 7, 8 and 9 in the third column are markers that
    // must stay; the new translation is -(10 * 0.5) = -5 and -(20 * 0.25) = -5.
    AffineMatrix matrix = {{{2, 0, 7}, {0, 4, 8}, {10, 20, 9}}};
    ASSERT_TRUE(invert_affine_matrix(matrix));
    const float expected[3][3] = {{0.5f, 0, 7}, {0, 0.25f, 8}, {-5, -5, 9}};
    for (int row = 0; row != 3; ++row)
        for (int column = 0; column != 3; ++column)
            EXPECT_FLOAT_EQ(matrix.m[row][column], expected[row][column]);

    // A quarter turn has zeros on the diagonal, so it tests the terms that a pure scale leaves at
    // 0.
    AffineMatrix rotated = {{{0, 1, 0}, {-1, 0, 0}, {3, 4, 0}}};
    const AffineMatrix original = rotated;
    ASSERT_TRUE(invert_affine_matrix(rotated));
    // the inverse maps the image of a point back to the point
    const float x = 2, y = 5;
    const auto& o = original.m;
    const auto& i = rotated.m;
    // The point (2, 5) goes to u = -5 + 3 = -2 and v = 2 + 4 = 6.
    const float u = o[0][0] * x + o[1][0] * y + o[2][0], v = o[0][1] * x + o[1][1] * y + o[2][1];
    EXPECT_FLOAT_EQ(i[0][0] * u + i[1][0] * v + i[2][0], x);
    EXPECT_FLOAT_EQ(i[0][1] * u + i[1][1] * v + i[2][1], y);
}

TEST(Geometry, ASingularMatrixIsZeroedAndReported) {
    core_testing::ScopedRecordingErrorManager manager;
    manager->throwOnReport = false;
    // Singular, as 1 * 4 - 2 * 2 = 0. The fives show that failure clears the third column as well.
    AffineMatrix matrix = {{{1, 2, 5}, {2, 4, 5}, {0, 0, 5}}};
    EXPECT_FALSE(invert_affine_matrix(matrix));
    for (const auto& row : matrix.m)
        for (const float value : row) EXPECT_EQ(value, 0);
    ASSERT_EQ(manager->reports.size(), 1u);
    EXPECT_EQ(manager->reports[0].messageKey, "$$$/zel/geom/matrix/UI=Matrix cannot be inverted.");
    EXPECT_EQ(manager->reports[0].category, 107);
    EXPECT_EQ(manager->reports[0].code, 0);

    manager->throwOnReport = true;
    AffineMatrix another = {{{1, 2, 0}, {2, 4, 0}, {0, 0, 0}}};
    EXPECT_THROW(invert_affine_matrix(another), int);
}
