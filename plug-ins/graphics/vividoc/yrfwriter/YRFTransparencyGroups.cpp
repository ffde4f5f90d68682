/*
 * Brackets the drawing of a transparency group with nested symbols on the port's stack_. A start
 * opens them outermost first: a blend symbol if EnsureBlendContext finds one is needed, an alpha
 * layer if the state has a soft mask, then the group symbol. With a mask, a contents symbol filled
 * with white is also drawn and closed inside the group before the caller's own drawing. An end
 * unwinds the same stack from the inside out. Errors stay pending in the port, so steps test
 * errorPending() before they go on.
 */
#include "YRFPathQueries.h"
#include "vividoc/HostObjects.h"
#include "vividoc_capture/CapturePaths.h"
#include "vividoc_capture/PortOperations.h"
#include "vividoc_capture/TextConversionPort.h"
#include "vividoc_yrfwriter/YRFAttributes.h"
#include "vividoc_yrfwriter/YRFPort.h"

#include <algorithm>
#include <memory>

namespace vividoc {
namespace {

// The white contents of a soft mask overlap the group's bounds by this much.
constexpr float kMaskMargin = 0.5f;

// A detached copy of the state that can be changed; null when the state gives none.
std::unique_ptr<VividocPort::MutableGState> MutableClone(VividocPort::GState* gs) {
    if (!gs) return {};
    std::unique_ptr<VividocPort::GState> copy(gs->Clone());
    auto* mutableCopy = dynamic_cast<VividocPort::MutableGState*>(copy.get());
    if (!mutableCopy) return {};
    // Given up after the cast has succeeded, so that on the early return above copy still deletes
    // the clone.
    copy.release();
    return std::unique_ptr<VividocPort::MutableGState>(mutableCopy);
}

// gs is dereferenced unchecked, so callers test it for null first. The matrix and flags are filled
// in by the call and ignored here.
bool HasSoftMask(VividocPort::GState* gs) {
    float matrix[6];
    KIVInt32 flags = 0;
    return !gs->GetAlphaServer(&matrix, &flags).empty();
}

}  // namespace

KIVErr YRFPort::StartTransparencyGroup(const float (*bounds)[4], CROVColorSpace*, bool isolated, bool,
                                       GState* gs) {
    if (errorPending()) return GetError();
    if (!gs || !bounds) return ReportHostError(kVividoc_ExportFailureError);
    const float x0 = (*bounds)[0], y0 = (*bounds)[1], x1 = (*bounds)[2], y1 = (*bounds)[3];
    const CROVPath groupBounds = RectanglePath(x0, y0, x1, y1);
    // Drawing inside the group is clipped to its bounds.
    if (const CROVGStatePort statePort = gs->GetPort(); !statePort.empty()) {
        const CROVPort& port = statePort.port();
        // The path is emptied first so that the rectangle alone makes the clip, and again
        // afterwards so that it is not left behind as the current path.
        CallPort<kivclient::ROVPortRows::NewPath>(port);
        CallPort<kivclient::ROVPortRows::Rect>(port, x0, y0, x1, y1);
        CallPort<kivclient::ROVPortRows::Clip>(port);
        CallPort<kivclient::ROVPortRows::NewPath>(port);
    }
    bool opened = false;
    drop(EnsureBlendContext(gs, groupBounds, &opened));
    if (errorPending()) return GetError();
    // The changes below go to this copy; the caller's state keeps its mode and alpha, which are
    // read again further down.
    std::unique_ptr<MutableGState> state = MutableClone(gs);
    if (!state) return ReportHostError(kVividoc_ExportFailureError);
    // The blend symbol already carries mode and alpha; the group must not apply them again.
    if (opened) {
        state->SetAlpha(1.0f, false);
        state->SetBlendingMode(0);
    }
    // Read from gs, since the copy's alpha may just have been set to 1. A group at alpha 0.5 gets
    // an isolated symbol even when isolated was passed as false.
    if (gs->GetAlpha(nullptr) != 1.0f) isolated = true;
    const bool mask = HasSoftMask(gs);
    if (mask) drop(PushGroupSymbol(kAlphaLayerSymbol, state.get(), groupBounds));
    if (!errorPending())
        drop(PushGroupSymbol(isolated ? kIsolatedGroupSymbol : kNonIsolatedGroupSymbol, state.get(), groupBounds));
    if (mask && !errorPending()) {
        drop(PushGroupSymbol(kAlphaLayerContentsSymbol, state.get(), groupBounds));
        // White, half a unit past the bounds, in an instance at alpha 0.
        std::unique_ptr<MutableGState> white = MutableClone(gs);
        if (!white) return ReportHostError(kVividoc_ExportFailureError);
        const float identity[6] = {1, 0, 0, 1, 0, 0};
        white->SetAlpha(1.0f, false);
        white->SetBlendingMode(0);
        const CROVPaint noMask;
        // The clone still carries the group's soft mask; an empty paint replaces it so that the
        // white is not masked itself.
        white->SetAlphaServer(&noMask, &identity, 0);
        const float ones[3] = {1.0f, 1.0f, 1.0f};
        const CROVPaint paint = NewROVConstantPaint(NewROVBaseColorSpace(1, false, true, false, false, false), ones);
        white->SetColorServer(&paint, &identity, 0);
        // Bounds of 0, 0, 100, 50 grow to -0.5, -0.5, 100.5, 50.5.
        const CROVPath grown =
            RectanglePath(x0 - kMaskMargin, y0 - kMaskMargin, x1 + kMaskMargin, y1 + kMaskMargin);
        if (!errorPending() && current_) drop(WriteFillShape(*current_, grown, white.get()));
        // Closing the contents symbol here makes the group symbol current again for the drawing
        // that follows.
        if (!errorPending()) drop(PopSymbolContext(true));
    }
    return GetError();
}

KIVErr YRFPort::EndTransparencyGroup(GState* gs) {
    // An end without its start closes nothing, not even the page.
    const bool inGroup = std::any_of(stack_.begin(), stack_.end(), [](const auto& context) {
        return context->GetKind() == kNonIsolatedGroupSymbol || context->GetKind() == kIsolatedGroupSymbol;
    });
    if (!inGroup) return ReportHostError(kVividoc_ExportFailureError);
    // With page, blend, layer, group and a blend symbol left open by the drawing, the passes close
    // that blend, then the group, its layer and the outer blend, leaving the page. The break after
    // one group keeps enclosing groups open.
    while (!errorPending()) {
        if (stack_.empty()) return ReportHostError(kVividoc_ExportFailureError);
        const SymbolKind kind = stack_.back()->GetKind();
        if (kind != kNonIsolatedGroupSymbol && kind != kIsolatedGroupSymbol) {
            drop(PopSymbolContext(true));
            continue;
        }
        // A copy, because the pop may let go of the context that GetBounds() refers into.
        const CROVPath bounds = stack_.back()->GetBounds();
        drop(PopSymbolContext(true));
        // No record of the start is kept: the mask on the state passed here decides whether an
        // alpha layer is expected on top, so it has to match the one at the start.
        if (!errorPending() && gs && HasSoftMask(gs)) {
            drop(WriteAlphaServerInstance(gs, bounds));
            if (!errorPending()) drop(PopSymbolContext(true));
        }
        if (!errorPending() && !stack_.empty() && stack_.back()->GetKind() == kBlendModeSymbol) drop(PopSymbolContext(true));
        break;
    }
    return GetError();
}

// Writes to current_, so it must run after the group's pop and before the layer's, while the alpha
// layer's symbol is current.
KIVErr YRFPort::WriteAlphaServerInstance(GState* gs, const CROVPath& bounds) {
    rasterItem_ = UIDRef{nullptr, kInvalidUID};
    rasterColorSpace_ = CROVColorSpace();
    const GraphicsSmartPtr<Symbol> symbol = NewSymbol(model_, TSString(L"AlphaServer"));
    if (!symbol) return ReportHostError(kVividoc_ExportFailureError);
    std::unique_ptr<MutableGState> state = MutableClone(gs);
    if (!state) return ReportHostError(kVividoc_ExportFailureError);
    const CROVPath clip = state->GetClip();
    const CROVPath clipped = clip.empty() ? bounds : OptimizePath(IntersectPaths(clip, bounds));
    state->SetClip(&clipped);
    if (!errorPending() && current_) {
        XMLAttributeList attributes;
        AddStringAttribute(attributes, L"libraryItemName", symbol->GetLibraryName());
        AddTextAttribute(attributes, L"blendMode", L"alpha");
        WriteEmptyElement(*current_, L"DOMSymbolInstance", attributes);
    }
    CloseAllElements(*symbol);
    return GetError();
}

}  // namespace vividoc
