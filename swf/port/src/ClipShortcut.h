// Cutting a path by a clip goes through the host's path booleans, which
// flatten both outlines and run a polygon clipper. When the clip is an
// axis-aligned rectangle (the page) that holds the whole path, the host
// answers the path itself; these checks find that case without the booleans.
#pragma once

#include "kivhandles/PathHandles.h"

namespace vantry {

// Whether cutting the path by the clip is sure to give the path unchanged:
// the clip a single axis-aligned rectangle holding every point of the path,
// and the path, filled by the non-zero rule, sure to cover some area (an empty
// cut stays the booleans' to answer). With `smallerThanClip`, the path's
// points must also keep clear of at least one side of the rectangle, so the
// path cannot fill it all (the booleans then keep the clip instead).
// Anything else, even odd paths among them, answers false.
bool CutLeavesPath(const KIV_T_MT::CROVPath::Data& clip, const KIV_T_MT::CROVPath::Data& path,
                   bool smallerThanClip);

}  // namespace vantry
