#pragma once

#include "canvas_nodes/RectT.h"

namespace zelcore::geom {

// The node tree's view transform: p maps to (p.x * scaleX + offsetX, p.y * scaleY + offsetY).
struct ScaleOffsetMatrix {
    float offsetX = 0;
    float offsetY = 0;
    float scaleX = 0;
    float scaleY = 0;

    ScaleOffsetMatrix() = default;
    explicit ScaleOffsetMatrix(bool identity)
        : scaleX(identity ? 1.0f : 0.0f), scaleY(identity ? 1.0f : 0.0f) {}
    ScaleOffsetMatrix(float ox, float oy, float sx, float sy)
        : offsetX(ox), offsetY(oy), scaleX(sx), scaleY(sy) {}

    bool operator==(const ScaleOffsetMatrix&) const = default;

    void Copy(const ScaleOffsetMatrix& other) { *this = other; }
    PointT<float> Map(const PointT<float>& p) const {
        return {p.x * scaleX + offsetX, p.y * scaleY + offsetY};
    }

    // This matrix applies first, then `after`.
    void Concat(const ScaleOffsetMatrix& after);
    void ScaleAbout(float sx, float sy, float cx, float cy);
    // A zero scale makes the matrix singular: that scale becomes 0, the matrix error is
    // reported and the answer is false.
    bool Invert();
    // Maps both corners without reordering them, so a negative scale gives a negative size.
    void TransformRect(RectF& rect) const;
};

}  // namespace zelcore::geom
