/*
 * Reads a path's point and operator arrays from the host and hands them to a visitor segment by
 * segment.
 */
#include "PathWalk.h"

#include "vantryport/PathSegmentBuffer.h"

namespace vantry {

KIV_T_MT::CROVPath::Data ReadHostPath(const KIV_T_MT::CROVPath& path, bool byType) {
    using Rows = kivclient::ROVPathRows;
    // Without byType this starting value stands, and the path is read with GetPathData.
    KIVInt32 type = kROVPathComputed;
    if (byType) KIV_T_MT::Check(path.proc<Rows::GetPathType>()(path.get(), &type));
    if (type != kROVPathFromPoints) return path.GetPathData();
    KIV_T_MT::CROVPath::Data data;
    KIV_T_MT::Check(
        path.proc<Rows::GetPathPoints>()(path.get(), &data.count, &data.points, &data.ops, &data.flags));
    return data;
}

bool WalkPath(KIVInt32 count, const float* points, const KIVInt32* ops, PathVisitor& visitor) {
    bool closed = false;
    for (KIVInt32 i = 0; i < count; ++i) {
        // Points are x, y pairs, so entry 3 starts at float 6.
        const float* point = points + 2 * i;
        switch (ops[i]) {
        case PathSegmentBuffer::kMove:
            visitor.move(point);
            break;
        case PathSegmentBuffer::kLine:
            visitor.line(point);
            break;
        case PathSegmentBuffer::kCurve:
            // A curve at entry 2 of 4 would need entry 4, so the walk ends with the answer of the
            // segment before.
            if (i + 2 >= count) return closed;
            visitor.curve(point, point + 2, point + 4);
            i += 2;
            break;
        case PathSegmentBuffer::kClose:
            visitor.close();
            break;
        default:
            // An unknown operator is skipped and leaves closed unchanged.
            continue;
        }
        closed = ops[i] == PathSegmentBuffer::kClose;
    }
    return closed;
}

}  // namespace vantry
