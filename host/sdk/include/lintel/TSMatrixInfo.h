#pragma once

// What a matrix does, taken apart: the scale it gives the x axis, and its
// rotation, skew and the scales of both axes, as a rotation after a skew after
// a scale. A flipping matrix has a negative y scale.
#include "lintel/TSGeometry.h"

#include <cmath>

// The length a unit along x becomes.
inline double GetXScale(const TSMatrix& m) { return std::hypot(m.a, m.b); }

// Any pointer may be null. Angles in degrees, counter-clockwise as the matrix
// maps; a matrix that collapses the x axis answers rotation 0, skew 0, scales 0.
inline void GetMatrixInfo(const TSMatrix& m, double* rotation, double* skew, double* xScale, double* yScale) {
    const double sx = GetXScale(m);
    const double determinant = m.a * m.d - m.b * m.c;
    const bool collapsed = !(sx > 0.0) || !std::isfinite(sx);
    constexpr double kDegrees = 57.29577951308232;
    if (rotation) *rotation = collapsed ? 0.0 : std::atan2(m.b, m.a) * kDegrees;
    if (skew) *skew = collapsed ? 0.0 : std::atan2(m.a * m.c + m.b * m.d, determinant) * kDegrees;
    if (xScale) *xScale = collapsed ? 0.0 : sx;
    if (yScale) *yScale = collapsed ? 0.0 : determinant / sx;
}

// The box of a rectangle after a matrix.
inline TSRect TransformedBox(const TSRect& r, const TSMatrix& m) {
    const double xs[] = {r.left, r.right, r.left, r.right};
    const double ys[] = {r.top, r.top, r.bottom, r.bottom};
    TSRect box;
    for (int i = 0; i < 4; ++i) {
        const double x = m.a * xs[i] + m.c * ys[i] + m.tx;
        const double y = m.b * xs[i] + m.d * ys[i] + m.ty;
        if (i == 0 || x < box.left) box.left = x;
        if (i == 0 || x > box.right) box.right = x;
        if (i == 0 || y < box.top) box.top = y;
        if (i == 0 || y > box.bottom) box.bottom = y;
    }
    return box;
}
