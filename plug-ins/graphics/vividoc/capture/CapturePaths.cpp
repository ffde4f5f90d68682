/*
 * Makes new host paths from existing ones and reads the current path, matrix and stroke settings
 * out of a graphics state port. The path operations share PathThrough, which gives an empty path
 * back as empty, so calls can be chained and the last result tested. The current path is gathered
 * through plain callbacks that append to a PathSegmentBuffer, from which a host path is then made.
 * The port readers start from default values, which stand when the port is empty.
 */
#include "vividoc_capture/CapturePaths.h"

#include "kiv/kiv_rov.h"

#include "vividoc/HostObjects.h"
#include "vividoc/PathSegments.h"
#include "vividoc_helpers/Matrices.h"

namespace vividoc {
namespace {

using PathRows = kivclient::ROVPathRows;
using GStateRows = kivclient::ROVGStatePortRows;

// Stroke outlines are flattened as finely as the host's own paths.
constexpr float kStrokeFlatness = 2.0f;

void Check(KIVErr error) {
    if (error) KIV_NT_NMT::RaiseKIVError(error);
}

// The path the host answers through an out slot, adopted.
template <PathRows::Slot Slot, typename... Arguments>
CROVPath PathThrough(const CROVPath& path, Arguments... arguments) {
    // An empty handle has no row table to call through, so it is answered before proc is reached.
    if (path.empty()) return {};
    KIVContainer out = nullptr;
    Check(path.proc<Slot>()(path.get(), arguments..., &out));
    return CROVPath(out, true);
}

KIVUInt8 KIV_CALL MoveToSegment(void* data, float x, float y) {
    static_cast<PathSegmentBuffer*>(data)->MoveTo(x, y);
    return 1;
}
KIVUInt8 KIV_CALL LineToSegment(void* data, float x, float y) {
    static_cast<PathSegmentBuffer*>(data)->LineTo(x, y);
    return 1;
}
KIVUInt8 KIV_CALL CurveToSegment(void* data, float x1, float y1, float x2, float y2, float x3, float y3) {
    static_cast<PathSegmentBuffer*>(data)->CurveTo(x1, y1, x2, y2, x3, y3);
    return 1;
}
KIVUInt8 KIV_CALL ClosePathSegment(void* data) {
    static_cast<PathSegmentBuffer*>(data)->ClosePath();
    return 1;
}

}  // namespace

CROVPath TransformPath(const CROVPath& path, const KIVMatrix& matrix) {
    return PathThrough<PathRows::Transform>(path, &matrix);
}

CROVPath InverseTransformPath(const CROVPath& path, const KIVMatrix& matrix) {
    KIVMatrix inverse;
    InvertMatrix(inverse, matrix);
    return TransformPath(path, inverse);
}

CROVPath IntersectPaths(const CROVPath& path, const CROVPath& other) {
    return PathThrough<PathRows::Intersect>(path, other.get());
}

CROVPath OptimizePath(const CROVPath& path) { return PathThrough<PathRows::Optimize>(path); }

CROVPath StrokeOutline(const CROVPath& path, const ROVStrokeParams& params) {
    return PathThrough<PathRows::Stroke>(path, &params, kStrokeFlatness, KIVInt32(0));
}

KIVMatrix GetGStateMatrix(const CROVGStatePort& port) {
    KIVMatrix matrix{1, 0, 0, 1, 0, 0};
    if (!port.empty()) port.proc<GStateRows::GetMatrix>()(port.get(), &matrix);
    return matrix;
}

// The points stay in device space, as the walk gives them; GStateImpl::GetPath takes them back to
// user space. An empty port leaves the buffer empty, and a path is still made from it.
CROVPath GetCurrentDevicePath(const CROVGStatePort& port, bool evenOdd) {
    PathSegmentBuffer buffer;
    if (!port.empty())
        port.proc<GStateRows::IteratePathSegs>()(port.get(), MoveToSegment, LineToSegment, CurveToSegment,
                                                 ClosePathSegment, &buffer);
    return NewROVPathFromSegments(buffer, 0, evenOdd, false, false, false, 0, 0);
}

// The dash comes back as a pointer, not as a copy of the array, so whoever keeps the parameters
// beyond the port's current state must copy it, as GStateSnapshot::keepDash does.
ROVStrokeParams GetGStateStrokeParams(const CROVGStatePort& port, bool* strokeAdjust) {
    ROVStrokeParams params{1, 0, 0, 10, 0, nullptr, 0};
    KIVUInt8 flag = 0;
    if (!port.empty())
        port.proc<GStateRows::GetStrokeParams>()(
            port.get(), &params.width, &params.dashPhase, &params.dashCount, &params.dash, &params.cap,
            &params.join, &params.miterLimit, &flag);
    if (strokeAdjust) *strokeAdjust = flag != 0;
    return params;
}

}  // namespace vividoc
