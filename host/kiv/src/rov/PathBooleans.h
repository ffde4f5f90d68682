#pragma once

#include "PathGeometry.h"

namespace kivhost {

// this ∩ other. When one operand lies wholly inside the other the inner one
// comes back unchanged, curves kept; otherwise the polygon intersection of
// the flattened operands, each under its own fill rule, as a non-zero path.
// An empty intersection has no points.
PathData intersected(const PathData& path, const PathData& other);
// Where the rectangle {x0, y0, x1, y1} lies against the area the path fills
// once mapped by the matrix (null: identity): 0 no common area (touching is
// outside), 1 wholly inside, 2 crossing its edge.
KIVInt32 rectangleInPath(const PathData& path, const KIVInt32 rect[4], const KIVMatrix* matrix);
// The outline united with discs of the radius around the centres ({x, y}
// pairs), as one non-zero polygon path. A disc is a regular polygon of the
// sides whose first corner lies at the angle (radians) from the x axis: 4
// sides from a quarter of pi make axis-aligned squares.
PathData unitedWithDiscs(const PathData& outline, const std::vector<float>& centres, float radius,
                         int sides = 48, double firstAngle = 0);
// The path without zero-length segments and without sub-paths that draw nothing.
PathData optimized(const PathData& path);

}  // namespace kivhost
