#include "YRFPaintState.h"

#include "vividoc/HostObjects.h"
#include "vividoc/TextRunPacking.h"

#include <memory>

namespace vividoc {

using PaintRows = kivclient::ROVPaintRows;

KIVInt32 PaintType(VividocPort::GState* gs) {
    float identity[6] = {1, 0, 0, 1, 0, 0};
    const CROVPaint paint = gs->GetColorServer(&identity, nullptr);
    if (paint.empty()) return -1;
    KIVInt32 type = -1;
    if (const KIVErr error = paint.proc<ROVPaintGetTypeProc>(PaintRows::GetType)(paint.get(), &type))
        KIV_NT_NMT::RaiseKIVError(error);
    return type;
}

bool HasMask(VividocPort::GState* gs) {
    float identity[6] = {1, 0, 0, 1, 0, 0};
    return !gs->GetAlphaServer(&identity, nullptr).empty();
}

KIVMatrix MatrixOf(VividocPort::GState* gs) {
    float m[6] = {1, 0, 0, 1, 0, 0};
    gs->GetMatrix(&m);
    return KIVMatrix{m[0], m[1], m[2], m[3], m[4], m[5]};
}

// The effective alpha of a copy at alpha 1.
double PaintAlpha(VividocPort::GState* gs) {
    std::unique_ptr<VividocPort::GState> copy(gs->Clone());
    auto* state = dynamic_cast<VividocPort::MutableGState*>(copy.get());
    if (!state) return GetEffectiveAlpha(gs) / gs->GetAlpha(nullptr);
    state->SetAlpha(1.0f, false);
    return GetEffectiveAlpha(state);
}

}  // namespace vividoc
