// The interior angle of a path's sharpest corner, which decides whether a
// miter join can stay within its limit in a native SWF line.
#pragma once

#include "kiv/kiv_types.h"

namespace vantry {

// The smallest angle, in radians from 0 to π, between the directions from a
// vertex to its previous and to its next point; π for a path with no corner.
// A curve's first control point is the next point of the vertex it starts
// at, its second the previous point of its end. A close that draws a segment
// also makes a corner at the sub-path's start. A vertex that coincides with
// a neighbour counts as straight.
double SharpestCorner(KIVInt32 count, const float* points, const KIVInt32* ops);

}  // namespace vantry
