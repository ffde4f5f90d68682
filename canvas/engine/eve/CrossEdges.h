#pragma once

#include "SolverView.h"

namespace tolvo {
inline namespace version_1 {

// A child's distances from its container's edges in a cross direction: the
// container's border and margin, plus the child's indent on the side it is
// aligned to.
struct CrossEdges {
    WideLength start;
    WideLength end;
};

inline CrossEdges crossEdges(const view_proxy_t& child, int o, WideLength lead, WideLength trail) noexcept {
    CrossEdges edges{lead, trail};
    if (isForwardOrFill(child, o))
        edges.start += child.geometry.indent;
    else if (alignmentOf(child, o) == AlignmentKind::Reverse)
        edges.end += child.geometry.indent;
    return edges;
}

}  // namespace version_1
}  // namespace tolvo
