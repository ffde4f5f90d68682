// Matrix and rectangle arithmetic of the YRF writer and the capture ports.
#include "vividoc_helpers/Matrices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

using namespace vividoc;

// The comparisons allow for float rounding and do not stop at the first mismatch, so one run shows
// all the entries that differ.
void expectMatrix(const KIVMatrix& m, const KIVMatrix& expected) {
    EXPECT_FLOAT_EQ(m.a, expected.a);
    EXPECT_FLOAT_EQ(m.b, expected.b);
    EXPECT_FLOAT_EQ(m.c, expected.c);
    EXPECT_FLOAT_EQ(m.d, expected.d);
    EXPECT_FLOAT_EQ(m.tx, expected.tx);
    EXPECT_FLOAT_EQ(m.ty, expected.ty);
}

// Moving by (1, 2) and then scaling by 3 carries the translation to (3, 6); in the opposite order
// it would remain (1, 2).
TEST(Matrices, ConcatAppliesTheFirstMatrixFirst) {
    KIVMatrix out;
    ConcatMatrix(out, {1, 0, 0, 1, 1, 2}, {3, 0, 0, 3, 0, 0});
    expectMatrix(out, {3, 0, 0, 3, 3, 6});
    KIVMatrix m{1, 0, 0, 1, 1, 2};
    // Writing straight into m would spoil entries still needed for later ones. The quarter turn
    // takes the translation (1, 2) to (-2, 1).
    ConcatMatrix(m, m, {0, 1, -1, 0, 0, 0});  // into one of its inputs
    expectMatrix(m, {0, 1, -1, 0, -2, 1});
}

// The offset passes through the matrix before the old translation is added: 2 * 5 + 1 = 11 and 3 *
// 7 + 1 = 22.
TEST(Matrices, PreTranslateMovesBeforeTheMatrix) {
    KIVMatrix out;
    MatrixPreTranslate(out, {2, 0, 0, 3, 1, 1}, 5, 7);
    expectMatrix(out, {2, 0, 0, 3, 11, 22});
}

// In the second case 1 * 4 - 2 * 2 = 0, so the whole result is the identity and the translation
// (3, 3) is dropped as well.
TEST(Matrices, InvertAnswersTheIdentityForASingularMatrix) {
    const struct {
        KIVMatrix in, out;
    } cases[] = {
        {{2, 0, 0, 4, 10, 20}, {0.5f, 0, 0, 0.25f, -5, -5}},
        {{1, 2, 2, 4, 3, 3}, {1, 0, 0, 1, 0, 0}},
        {{0, 1, -1, 0, 0, 0}, {0, -1, 1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        KIVMatrix out;
        InvertMatrix(out, c.in);
        expectMatrix(out, c.out);
    }
    // A determinant of about 1e-6 is small but still invertible, since the inverse entries stay
    // far inside the float range. There is no fixed lower limit for the determinant.
    EXPECT_TRUE(IsInvertibleMatrix({1e-3f, 0, 0, 1e-3f, 0, 0}));
    EXPECT_FALSE(IsInvertibleMatrix({0, 0, 0, 0, 1, 1}));
}

TEST(Matrices, RectanglesAndNumbers) {
    // A rectangle without width is empty, and so is one whose bottom lies above its top.
    EXPECT_TRUE(RectIsEmpty({0, 0, 0, 10}));
    EXPECT_TRUE(RectIsEmpty({0, 5, 10, 4}));
    EXPECT_FALSE(RectIsEmpty({0, 0, 1, 1}));
    // Negative insets move the edges outward: 0 + (-2) = -2 on the left and 10 - (-1) = 11 at the
    // bottom.
    const FloatBox grown = InsetRect({0, 0, 10, 10}, -2, -1);
    EXPECT_EQ(grown.x0, -2);
    EXPECT_EQ(grown.y1, 11);
    EXPECT_TRUE(NearlyEqual(1.0, 1.0 + 1e-9));
    EXPECT_TRUE(NotNearlyEqual(1.0, 1.0 + 1e-7));
    EXPECT_EQ(DoubleToUInt32(3.9), 3u);
    // The sum is 2^32 + 5, and only its low 32 bits are kept.
    EXPECT_EQ(DoubleToUInt32(4294967296.0 + 5), 5u) << "through 64 bits";
    EXPECT_EQ(DoubleToUInt32(1e30), UINT32_MAX);
    EXPECT_EQ(DoubleToUInt32(std::nan("")), 0u);
}

// The mirrored case has a raw y scale of -2 and is uniform only because absolute values are
// compared. The last case has no x axis, so its y scale is simply the length of (c, d), which is
// 4.
TEST(Matrices, AbsoluteScalesAndUniformity) {
    const struct {
        KIVMatrix m;
        double sx, sy;
        bool nonUniform;
    } cases[] = {
        {{1, 0, 0, 1, 5, 5}, 1, 1, false},
        {{2, 0, 0, 2, 0, 0}, 2, 2, false},
        {{0, 3, -3, 0, 0, 0}, 3, 3, false},   // turned a quarter
        {{-2, 0, 0, 2, 0, 0}, 2, 2, false},   // mirrored
        {{2, 0, 0, 3, 0, 0}, 2, 3, true},
        {{1, 0, 1, 1, 0, 0}, 1, 1, true},     // skewed, equal scales
        {{0, 0, 0, 0, 0, 0}, 0, 0, false},
        {{0, 0, 0, 4, 0, 0}, 0, 4, true},
    };
    for (const auto& c : cases) {
        // MatrixAbsScales cannot produce -1, so an output it failed to write would be noticed.
        double sx = -1, sy = -1;
        MatrixAbsScales(c.m, sx, sy);
        EXPECT_NEAR(sx, c.sx, 1e-6) << c.m.a << " " << c.m.b << " " << c.m.c << " " << c.m.d;
        EXPECT_NEAR(sy, c.sy, 1e-6) << c.m.a << " " << c.m.b << " " << c.m.c << " " << c.m.d;
        EXPECT_EQ(IsNonUniformMatrix(c.m), c.nonUniform) << c.m.a << " " << c.m.b << " " << c.m.c << " " << c.m.d;
    }
}

// The x axis (0, 2) points straight along y, hence 90 degrees; the axes are still at right angles,
// so the skew is 0.
TEST(Matrices, TransformValuesOfATurnedMatrix) {
    const TransformValues values = GetTransformValues({0, 2, -2, 0, 0, 0});
    EXPECT_NEAR(values.rotation, 90, 1e-9);
    EXPECT_NEAR(values.skew, 0, 1e-9);
    EXPECT_NEAR(GetTransformValues({1, 0, 1, 1, 0, 0}).skew, 45, 1e-9);
}

}  // namespace
