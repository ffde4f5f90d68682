#pragma once

#include "canvas_nodes/ScaleOffsetMatrix.h"

#include <array>

namespace zelcore::geom {

// The drawing transform, row-major with row vectors: (x, y, 1) times the matrix, so
// elements 6 and 7 hold the translation.
struct Matrix3x3 {
    std::array<float, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};

    bool operator==(const Matrix3x3&) const = default;

    static Matrix3x3 FromScaleOffset(const ScaleOffsetMatrix& matrix);

    PointT<float> Map(const PointT<float>& p) const {
        return {m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]};
    }

    // This matrix becomes this × `after`: its own transform applies first.
    void Concat(const Matrix3x3& after);
    void ScaleAbout(float sx, float sy, float cx, float cy);
    void Translate(float tx, float ty);
    void RotateAbout(float degrees, float cx, float cy);
};

}  // namespace zelcore::geom
