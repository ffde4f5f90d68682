/*
 * Adds edge bounds to the shape tag, explicit or else gathered from the outline, before
 * SwfShape::Write closes the shape and blocks further writes.
 */
#include "swf/SwfShape2.h"

#include "swf/DefineShapeTag.h"

namespace swf {

void SwfShape2::SetEdgeBounds(double xMin, double yMin, double xMax, double yMax) {
    explicitEdgeBounds_ = Box{xMin, yMin, xMax, yMax};
}

void SwfShape2::Write() {
    if (state != Open) return;
    const auto edges = boundsTwips(explicitEdgeBounds_);
    static_cast<DefineShapeTag4*>(shapeTag())->SetEdgeBounds(edges[0], edges[1], edges[2], edges[3]);
    SwfShape::Write();
}

}  // namespace swf
