/*
 * Does the arithmetic of affine matrices, rectangles and path outlines. Points are row vectors, x'
 * = a*x + c*y + tx and y' = b*x + d*y + ty, and the other matrix functions follow that convention.
 */
#include "hostdoc/Geometry.h"

#include <algorithm>

namespace hostdoc {

// The result applies first, then second, so order matters: doubling and then moving by 10 takes x
// = 3 to 16, the reverse takes it to 26.
Matrix concat(const Matrix& first, const Matrix& second) {
    return {first.a * second.a + first.b * second.c,
            first.a * second.b + first.b * second.d,
            first.c * second.a + first.d * second.c,
            first.c * second.b + first.d * second.d,
            first.tx * second.a + first.ty * second.c + second.tx,
            first.tx * second.b + first.ty * second.d + second.ty};
}

Matrix invert(const Matrix& m) {
    const double determinant = m.a * m.d - m.b * m.c;
    // A matrix that flattens the plane has no inverse; the caller gets a default Matrix and no
    // sign of failure.
    if (determinant == 0) return {};
    return {m.d / determinant,
            -m.b / determinant,
            -m.c / determinant,
            m.a / determinant,
            (m.c * m.ty - m.d * m.tx) / determinant,
            (m.b * m.tx - m.a * m.ty) / determinant};
}

void transformPoint(const Matrix& m, double& x, double& y) {
    // y needs the old x, which the next line overwrites.
    const double inX = x;
    x = m.a * inX + m.c * y + m.tx;
    y = m.b * inX + m.d * y + m.ty;
}

Rect transformedBounds(const Rect& r, const Matrix& m) {
    // All four corners are needed: under a rotation, any of them can become an extreme.
    double xs[4] = {r.left, r.right, r.right, r.left};
    double ys[4] = {r.top, r.top, r.bottom, r.bottom};
    for (int i = 0; i < 4; ++i) transformPoint(m, xs[i], ys[i]);
    return {*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4), *std::max_element(xs, xs + 4),
            *std::max_element(ys, ys + 4)};
}

Rect outlineBounds(const std::vector<PathSegment>& outline) {
    Rect bounds;
    bool first = true;
    for (const PathSegment& segment : outline) {
        // A curve counts its control points too, so the bounds contain the curve but can be larger
        // than it.
        const int points = segment.op == PathOp::CurveTo ? 3 : segment.op == PathOp::Close ? 0 : 1;
        for (int i = 0; i < points; ++i) {
            const double x = segment.points[2 * i], y = segment.points[2 * i + 1];
            // The first point replaces the default bounds, which would otherwise be merged in. An
            // outline without points returns them as they are.
            if (first) bounds = {x, y, x, y};
            bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x),
                      std::max(bounds.bottom, y)};
            first = false;
        }
    }
    return bounds;
}

std::vector<PathSegment> rectangleOutline(const Rect& r) {
    return {{PathOp::MoveTo, {r.left, r.top}},
            {PathOp::LineTo, {r.right, r.top}},
            {PathOp::LineTo, {r.right, r.bottom}},
            {PathOp::LineTo, {r.left, r.bottom}},
            {PathOp::Close, {}}};
}

}  // namespace hostdoc
