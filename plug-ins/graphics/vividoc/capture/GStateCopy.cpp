/*
 * Replays a graphics state into another port through that port's setters. CopyGStateInto works on
 * any GState and sets the stroke, overprint and both paints; CopyWholeGStateInto wraps a port in a
 * GStateImpl, goes through the same copy, then adds alpha, blending, the settings read from the
 * port itself and the current path. Neither one sets the target's matrix, so the caller has to
 * place the port first.
 */
#include "vividoc_capture/GStateCopy.h"

#include "vividoc/PortSinks.h"
#include "vividoc_capture/CapturePaths.h"
#include "vividoc_capture/GStateImpl.h"
#include "vividoc_capture/PortOperations.h"
#include "vividoc_helpers/Matrices.h"

namespace vividoc {
namespace {

using PortRows = kivclient::ROVPortRows;
using GStateRows = kivclient::ROVGStatePortRows;

// Just the lowest bit of flags reaches the port: 3 is passed as 1, and 2 as 0. The setter is
// called for an empty paint as well, so the port's former paint is not quietly kept by skipping
// the call.
template <PortRows::Slot Set>
void SetServer(const CROVPort& port, const CROVPaint& paint, const float (&m)[6], KIVInt32 flags) {
    const KIVMatrix matrix{m[0], m[1], m[2], m[3], m[4], m[5]};
    CallPort<Set>(port, paint.get(), static_cast<const KIVMatrix*>(&matrix), KIVInt32(flags & 1));
}

// Copied only where the port below reports the setting as set; the row's
// answer says nothing more.
template <GStateRows::Slot Get, PortRows::Slot Set>
void CopySetting(const CROVPort& port, const CROVGStatePort& below) {
    // Both start at 0, so a row that writes nothing counts as not set and the target keeps its own
    // value.
    KIVInt32 flag = 0;
    KIVInt32 value = 0;
    below.proc<Get>()(below.get(), &flag, &value);
    if (flag != 0) CallPort<Set>(port, value);
}

void CopyColorConvertOptions(const CROVPort& port, const CROVGStatePort& below) {
    KIVContainer options = nullptr;
    // A refusal is held in the wrapper rather than raised: a port that cannot answer leaves the
    // target's options as they are, and the rest of the state is still copied.
    const CKIVError refused(below.port().proc<PortRows::GetColorConvertOptions>()(below.get(), &options));
    if (refused.handle() == nullptr && options != nullptr)
        CallPort<PortRows::SetColorConvertOptions>(port, options);
}

// The walk hands device-space points; the sink maps them back to user space.
KIVUInt8 KIV_CALL SinkMoveTo(void* sink, float x, float y) {
    static_cast<const TransformingPortSink*>(sink)->MoveTo(x, y);
    return 1;
}
KIVUInt8 KIV_CALL SinkLineTo(void* sink, float x, float y) {
    static_cast<const TransformingPortSink*>(sink)->LineTo(x, y);
    return 1;
}
KIVUInt8 KIV_CALL SinkCurveTo(void* sink, float x1, float y1, float x2, float y2, float x3, float y3) {
    static_cast<const TransformingPortSink*>(sink)->CurveTo(x1, y1, x2, y2, x3, y3);
    return 1;
}
KIVUInt8 KIV_CALL SinkClosePath(void* sink) {
    static_cast<const TransformingPortSink*>(sink)->ClosePath();
    return 1;
}

void ReplayCurrentPath(const CROVPort& port, const CROVGStatePort& below) {
    KIVMatrix toUser;
    // With a matrix below that scales by 2, the device point (20, 10) goes back to (10, 5), and
    // the target then applies its own matrix to that. Replaying device points directly would apply
    // a matrix twice.
    InvertMatrix(toUser, GetGStateMatrix(below));
    TransformingPortSink sink(port, toUser);
    below.proc<GStateRows::IteratePathSegs>()(below.get(), &SinkMoveTo, &SinkLineTo, &SinkCurveTo,
                                              &SinkClosePath, &sink);
}

}  // namespace

void CopyGStateInto(const CROVPort& port, VividocPort::GState* gs) {
    StrokeParams stroke{};
    bool strokeAdjust = false;
    gs->GetStrokeParams(&stroke, &strokeAdjust);
    CallPort<PortRows::SetLineWidth>(port, stroke.width);
    CallPort<PortRows::SetLineCap>(port, stroke.cap);
    CallPort<PortRows::SetLineJoin>(port, stroke.join);
    CallPort<PortRows::SetMiterLimit>(port, stroke.miterLimit);
    // The dash is still the state's own array, lent through the pointer, so it is handed on while
    // gs is alive.
    SetLineDash(port, stroke.dashPhase, stroke.dashCount, stroke.dash);
    CallPort<PortRows::SetStrokeAdjust>(port, KIVInt32(strokeAdjust));
    CallPort<PortRows::SetOverPrint>(port, KIVInt32(gs->GetOverPrint()));
    float matrix[6];
    KIVInt32 flags = 0;
    // Both servers are read into the same matrix and flags, so the colour paint is set on the port
    // before the alpha paint is asked for.
    const CROVPaint color = gs->GetColorServer(&matrix, &flags);
    SetServer<PortRows::SetColorServer>(port, color, matrix, flags);
    const CROVPaint alpha = gs->GetAlphaServer(&matrix, &flags);
    SetServer<PortRows::SetAlphaServer>(port, alpha, matrix, flags);
}

void CopyWholeGStateInto(const CROVPort& port, const CROVGStatePort& below) {
    // The empty clip and path do no harm, as the copy asks the state for neither; the path is
    // walked from the port below at the end.
    GStateImpl gs(below, CROVPath(), CROVPath());
    CopyGStateInto(port, &gs);
    bool alphaFlag = false;
    const float alpha = gs.GetAlpha(&alphaFlag);
    CallPort<PortRows::SetAlpha>(port, alpha, KIVInt32(alphaFlag));
    CallPort<PortRows::SetBlendingMode>(port, gs.GetBlendingMode());
    CopySetting<GStateRows::GetRenderIntent, PortRows::SetRenderIntent>(port, below);
    CopySetting<GStateRows::GetOverPrintMode, PortRows::SetOverPrintMode>(port, below);
    CopyColorConvertOptions(port, below);
    ReplayCurrentPath(port, below);
}

}  // namespace vividoc
