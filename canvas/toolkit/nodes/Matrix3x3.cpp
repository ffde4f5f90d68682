/*
 * Builds 2D transforms as row-major 3x3 matrices for row vectors, with the offset in the last row.
 * Scaling, moving and rotating each append a step through Concat, so steps apply in the order they
 * are called.
 */
#include "canvas_nodes/Matrix3x3.h"

#include <cmath>
#include <numbers>

namespace zelcore::geom {

Matrix3x3 Matrix3x3::FromScaleOffset(const ScaleOffsetMatrix& matrix) {
    Matrix3x3 result;
    // Scaling comes first, so the offset itself is not scaled.
    result.ScaleAbout(matrix.scaleX, matrix.scaleY, 0, 0);
    result.Translate(matrix.offsetX, matrix.offsetY);
    return result;
}

void Matrix3x3::Concat(const Matrix3x3& after) {
    // Collected apart from m, so a matrix can be concatenated with itself.
    std::array<float, 9> product{};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            for (int k = 0; k < 3; ++k) product[row * 3 + column] += m[row * 3 + k] * after.m[k * 3 + column];
    m = product;
}

void Matrix3x3::ScaleAbout(float sx, float sy, float cx, float cy) {
    if (sx == 1.0f && sy == 1.0f) return;
    // The last row keeps (cx, cy) in place: doubling about x = 10 gives an offset of -10, and 10
    // maps to 20 - 10 = 10.
    Concat({{sx, 0, 0, 0, sy, 0, (1 - sx) * cx, (1 - sy) * cy, 1}});
}

void Matrix3x3::Translate(float tx, float ty) { Concat({{1, 0, 0, 0, 1, 0, tx, ty, 1}}); }

void Matrix3x3::RotateAbout(float degrees, float cx, float cy) {
    const float reduced = std::fmod(degrees, 360.0f);
    if (reduced == 0.0f) return;
    const float radians = reduced * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    Concat({{c, s, 0, -s, c, 0, (1 - c) * cx + s * cy, (1 - c) * cy - s * cx, 1}});
}

}  // namespace zelcore::geom
