/*
 * Replays an outline's segments in order as path operators on a graphics port. A move or line
 * reads the segment's first two coordinates, a curve all six and a close none.
 */
#include "OutlineTrace.h"

namespace model {

void traceOutline(IGraphicsPort& port, const std::vector<hostdoc::PathSegment>& outline) {
    port.newpath();
    for (const hostdoc::PathSegment& segment : outline) {
        const double* p = segment.points;
        switch (segment.op) {
        case hostdoc::PathOp::MoveTo:
            port.moveto(p[0], p[1]);
            break;
        case hostdoc::PathOp::LineTo:
            port.lineto(p[0], p[1]);
            break;
        case hostdoc::PathOp::CurveTo:
            port.curveto(p[0], p[1], p[2], p[3], p[4], p[5]);
            break;
        case hostdoc::PathOp::Close:
            port.closepath();
            break;
        }
    }
}

}  // namespace model
