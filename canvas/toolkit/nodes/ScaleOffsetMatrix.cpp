/*
 * Chains, inverts and applies transforms that scale each axis and then add an offset.
 */
#include "canvas_nodes/ScaleOffsetMatrix.h"

#include "canvas_core/ReportError.h"

namespace zelcore::geom {

// Runs this transform first, then the other: x * 2 + 1 followed by x * 3 + 4 gives x * 6 + 7.
void ScaleOffsetMatrix::Concat(const ScaleOffsetMatrix& after) {
    scaleX *= after.scaleX;
    scaleY *= after.scaleY;
    offsetX = offsetX * after.scaleX + after.offsetX;
    offsetY = offsetY * after.scaleY + after.offsetY;
}

void ScaleOffsetMatrix::ScaleAbout(float sx, float sy, float cx, float cy) {
    if (sx == 1.0f && sy == 1.0f) return;
    if (cx == 0.0f && cy == 0.0f) {
        scaleX *= sx;
        scaleY *= sy;
        return;
    }
    // This offset keeps cx in place: scaling by 2 about 10 needs -10, as 10 * 2 - 10 is 10.
    Concat({cx * (1 - sx), cy * (1 - sy), sx, sy});
}

bool ScaleOffsetMatrix::Invert() {
    const bool invertible = scaleX != 0.0f && scaleY != 0.0f;
    scaleX = scaleX == 0.0f ? 0.0f : 1.0f / scaleX;
    scaleY = scaleY == 0.0f ? 0.0f : 1.0f / scaleY;
    // Needs the scale already inverted: scale 2 with offset 10 becomes 0.5 and -5. A zero axis
    // ends with zero scale and offset.
    offsetX = -offsetX * scaleX;
    offsetY = -offsetY * scaleY;
    if (invertible) return true;
    config::report_error("$$$/zel/geom/matrix/Error/NonInvertableMatrix=Matrix cannot be inverted.",
                         config::kCategoryGeometry, 0, true);
    return false;
}

void ScaleOffsetMatrix::TransformRect(RectF& rect) const {
    const PointT<float> topLeft = Map({rect.x, rect.y});
    const PointT<float> bottomRight = Map(rect.BottomRight());
    rect = {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

}  // namespace zelcore::geom
