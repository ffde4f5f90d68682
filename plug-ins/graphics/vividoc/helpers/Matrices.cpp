/*
 * Does the affine matrix, rectangle and number arithmetic for the export. A point (x, y) maps to
 * (a*x + c*y + tx, b*x + d*y + ty), and the order of factors in each product follows from that.
 * Functions that write a matrix build it in a local first, so the output may be one of the inputs.
 * The scale and uniformity tests all rest on GetTransformValues.
 */
#include "vividoc_helpers/Matrices.h"

#include "vividoc_helpers/NumericHelpers.h"

#include <cmath>

namespace vividoc {

void ConcatMatrix(KIVMatrix& out, const KIVMatrix& m1, const KIVMatrix& m2) {
    const KIVMatrix result{m1.a * m2.a + m1.b * m2.c,           m1.a * m2.b + m1.b * m2.d,
                           m1.c * m2.a + m1.d * m2.c,           m1.c * m2.b + m1.d * m2.d,
                           m1.tx * m2.a + m1.ty * m2.c + m2.tx, m1.tx * m2.b + m1.ty * m2.d + m2.ty};
    out = result;
}

TransformValues GetTransformValues(const KIVMatrix& m) {
    constexpr double kDegrees = 180.0 / 3.14159265358979323846;
    const double xScale = std::hypot(double(m.a), double(m.b));
    // Without an x axis there is no direction to measure rotation or skew from.
    if (xScale == 0) return {0, std::hypot(double(m.c), double(m.d)), 0, 0};
    // This is the determinant over the x scale, so a mirrored matrix gets a negative y scale: a =
    // -2, d = 2 gives -4 / 2 = -2.
    const double yScale = (double(m.a) * m.d - double(m.b) * m.c) / xScale;
    const double shear = (double(m.a) * m.c + double(m.b) * m.d) / xScale;
    // For a = 1, c = 1, d = 1 the shear and the y scale are both 1, which gives 45 degrees. A y
    // scale of zero is answered with 90 instead of a division.
    const double skew = yScale != 0 ? std::atan(shear / yScale) * kDegrees : 90.0;
    return {xScale, yScale, skew, std::atan2(double(m.b), double(m.a)) * kDegrees};
}

void MatrixAbsScales(const KIVMatrix& m, double& sx, double& sy) {
    const TransformValues values = GetTransformValues(m);
    sx = std::fabs(values.xScale);
    sy = std::fabs(values.yScale);
}

bool IsNonUniformMatrix(const KIVMatrix& m) {
    double sx = 0, sy = 0;
    MatrixAbsScales(m, sx, sy);
    // Equal scales are not enough: a sheared matrix can have scales 1 and 1, and only its skew
    // shows that it distorts.
    return NotNearlyEqual(sx, sy) || NotNearlyEqual(GetTransformValues(m).skew, 0);
}

void MatrixPreTranslate(KIVMatrix& out, const KIVMatrix& m, float x, float y) {
    const KIVMatrix result{m.a, m.b, m.c, m.d, m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty};
    out = result;
}

bool IsInvertibleMatrix(const KIVMatrix& m) {
    const float determinant = std::fabs(m.a * m.d - m.c * m.b);
    if (determinant >= 1) return true;
    // Below 1 the determinant enlarges what is divided by it, so each entry must stay under the
    // float maximum after the division. A zero determinant makes the reach 0 and fails the strict
    // comparisons.
    const float reach = determinant * 3.4028235e38f;
    return reach > std::fabs(m.a) && reach > std::fabs(m.b) && reach > std::fabs(m.c) &&
           reach > std::fabs(m.d);
}

void InvertMatrix(KIVMatrix& out, const KIVMatrix& m) {
    if (!IsInvertibleMatrix(m)) {
        out = KIVMatrix{1, 0, 0, 1, 0, 0};
        return;
    }
    const float e = 1 / (m.a * m.d - m.c * m.b);
    KIVMatrix result{m.d * e, -m.b * e, -m.c * e, m.a * e, 0, 0};
    // The new translation is the old one sent through the inverted linear part and negated, so a
    // to d must be ready first. With scale 2 and tx = 10 it is -0.5 * 10 = -5.
    result.tx = -result.a * m.tx - result.c * m.ty;
    result.ty = -result.b * m.tx - result.d * m.ty;
    out = result;
}

// A difference of exactly kTolerance no longer counts as equal, and neither does a NaN.
bool NearlyEqual(double a, double b) { return std::fabs(a - b) < kTolerance; }
bool NotNearlyEqual(double a, double b) { return !NearlyEqual(a, b); }

bool RectIsEmpty(const FloatBox& r) { return r.x1 <= r.x0 || r.y1 <= r.y0; }

// Negative distances grow the rectangle; distances that are too large turn its edges round, which
// RectIsEmpty then reports.
FloatBox InsetRect(const FloatBox& r, float dx, float dy) {
    return {r.x0 + dx, r.y0 + dy, r.x1 - dx, r.y1 - dy};
}

std::uint32_t DoubleToUInt32(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 18446744073709551615.0 || x <= -9223372036854775808.0) return x > 0 ? UINT32_MAX : 0;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(x));
}

}  // namespace vividoc
