/*
 * Maps each point of an outline through the builder's matrix as it arrives, curve control points
 * included, so the buffer holds only transformed coordinates.
 */
#include "PathBuilder.h"

namespace vividoc {

void PathBuilder::MoveTo(double x, double y) { buffer_.MoveTo(mappedX(x, y), mappedY(x, y)); }

void PathBuilder::LineTo(double x, double y) { buffer_.LineTo(mappedX(x, y), mappedY(x, y)); }

void PathBuilder::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    buffer_.CurveTo(mappedX(x1, y1), mappedY(x1, y1), mappedX(x2, y2), mappedY(x2, y2), mappedX(x3, y3),
                    mappedY(x3, y3));
}

}  // namespace vividoc
