#include "vividoc/GStateCopy.h"

#include "vividoc/PortOperations.h"

namespace vividoc {
namespace {

using PortRows = kivclient::ROVPortRows;

void SetServer(const CROVPort& port, PortRows::Slot slot, const CROVPaint& paint, const float (&m)[6],
               KIVInt32 flags) {
    const KIVMatrix matrix{m[0], m[1], m[2], m[3], m[4], m[5]};
    CallPort(port, slot, paint.get(), &matrix, KIVInt32(flags & 1));
}

}  // namespace

void CopyGStateInto(const CROVPort& port, VividocPort::GState* gs) {
    StrokeParams stroke{};
    bool strokeAdjust = false;
    gs->GetStrokeParams(&stroke, &strokeAdjust);
    CallPort(port, PortRows::SetLineWidth, stroke.width);
    CallPort(port, PortRows::SetLineCap, stroke.cap);
    CallPort(port, PortRows::SetLineJoin, stroke.join);
    CallPort(port, PortRows::SetMiterLimit, stroke.miterLimit);
    SetLineDash(port, stroke.dashPhase, stroke.dashCount, stroke.dash);
    CallPort(port, PortRows::SetStrokeAdjust, KIVInt32(strokeAdjust));
    CallPort(port, PortRows::SetOverPrint, KIVInt32(gs->GetOverPrint()));
    float matrix[6];
    KIVInt32 flags = 0;
    const CROVPaint color = gs->GetColorServer(&matrix, &flags);
    SetServer(port, PortRows::SetColorServer, color, matrix, flags);
    const CROVPaint alpha = gs->GetAlphaServer(&matrix, &flags);
    SetServer(port, PortRows::SetAlphaServer, alpha, matrix, flags);
}

}  // namespace vividoc
