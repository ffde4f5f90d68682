/*
 * Converts rectangles between edges and sizes, and inverts affine matrices in place. A matrix that
 * cannot be inverted is zeroed and reported.
 */
#include "canvas_core/Geometry.h"

#include "canvas_core/ReportError.h"

#include <cmath>

namespace zelcore {
namespace {

// Signed overflow is undefined in C++, so the sum is taken unsigned, where it wraps.
std::int32_t wrappedSum(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t wrappedDifference(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

RectXYWH rect_ltrb_to_xywh(const RectLTRB& rect) {
    return {rect.left, rect.top, wrappedDifference(rect.right, rect.left),
            wrappedDifference(rect.bottom, rect.top)};
}

RectLTRB rect_xywh_to_ltrb(const RectXYWH& rect) {
    return {rect.left, rect.top, wrappedSum(rect.left, rect.width), wrappedSum(rect.top, rect.height)};
}

bool invert_affine_matrix(AffineMatrix& matrix) {
    auto& m = matrix.m;
    const float a = m[0][0], b = m[0][1], c = m[1][0], d = m[1][1], tx = m[2][0], ty = m[2][1];
    // This is the usual determinant negated; the signs in a2 to d2 make up for it. Scales 2 and 4
    // give -8, and a2 = -4 * -0.125 = 0.5.
    const float determinant = c * b - d * a;
    if (std::fabs(determinant) > 1e-9f) {
        const float inverse = 1.0f / determinant;
        const float a2 = -d * inverse, b2 = b * inverse, c2 = c * inverse, d2 = -a * inverse;
        m[0][0] = a2;
        m[0][1] = b2;
        m[1][0] = c2;
        m[1][1] = d2;
        m[2][0] = -(c2 * ty + a2 * tx);
        m[2][1] = -(d2 * ty + b2 * tx);
        return true;
    }
    // Reset before reporting, because report_error may throw and the caller then still finds a
    // zeroed matrix.
    matrix = AffineMatrix();
    config::report_error("$$$/zel/geom/matrix/UI=Matrix cannot be inverted.", config::kCategoryGeometry, 0,
                         true);
    return false;
}

}  // namespace zelcore
