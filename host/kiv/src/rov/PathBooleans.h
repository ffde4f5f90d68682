#pragma once

#include "PathGeometry.h"

namespace kivhost {

// this ∩ other. When one operand lies wholly inside the other the inner one
// comes back unchanged, curves kept; otherwise the polygon intersection of
// the flattened operands, each under its own fill rule, as a non-zero path.
// An empty intersection has no points.
PathData intersected(const PathData& path, const PathData& other);
// The path without zero-length segments and without sub-paths that draw nothing.
PathData optimized(const PathData& path);

}  // namespace kivhost
