// How the port takes the host's paints: which become the colour paint, which
// the alpha paint, which it refuses, and how a composite colour is painted.
#include "SavedState.h"
#include "kivhandles/HostOperations.h"
#include "vantryport/SWFGraphicsPort.h"

namespace vantry {
namespace {

using KIV_T_MT::CROVPaint;
using KIV_T_MT::KIVContainerRef;
using Rows = kivclient::ROVPaintRows;

// The host's paint types the port tells apart.
enum PaintType : KIVInt32 {
    kConstant = 0,
    kSoftMask = 2,
    kPattern = 3,
    kEPS = 9,
    kComposite = 10,
    kPatternGroup = 11,
    kGradient = 13,
    kLastKnown = 14,
};
constexpr KIVInt32 kSpotFamily = 4;
constexpr KIVInt32 kProcessFamily = 1;

// With the values above, negative types, 11 to 13 and anything over 14 are refused. So 12, which
// has no name here, is refused too, while 14 itself passes.
bool refused(KIVInt32 type) {
    return type < 0 || (type >= kPatternGroup && type <= kGradient) || type > kLastKnown;
}

// The paint in process colour, or empty when the host cannot convert it.
KIVContainerRef inProcessColor(const CROVPaint& paint, KIVInt32 type) {
    const KIV_T_MT::CROVColorSpace process(
        KIV_T_MT::CROVColorSpace::adopt(KIV_T_MT::NewROVBaseColorSpace(kProcessFamily, false)));
    const KIVContainerRef options = KIVContainerRef::adopt(KIV_T_MT::NewKIVDictionary());
    KIVContainer converted = nullptr;
    try {
        // A composite has a conversion of its own; another paint is cloned into the process colour
        // space.
        if (type == kComposite)
            KIV_T_MT::Check(paint.proc<Rows::ConvertCompositeToProcess>()(paint.get(), process.get(),
                                                                          options.get(), &converted));
        else
            KIV_T_MT::Check(
                paint.proc<Rows::CloneToNewCs>()(paint.get(), process.get(), options.get(), &converted));
    } catch (const CKIVError&) {
        // Only a host error means that the paint cannot be converted. Other exceptions pass
        // through to the caller.
        return {};
    }
    return KIVContainerRef::adopt(converted);
}

}  // namespace

// Sorts a paint by its type: a soft mask goes to the alpha paint, an EPS paint is ignored and
// leaves the current paint in place, a refused type is reported, and the rest become the colour
// paint. The graphics state is handed a matrix in each case, the identity when the caller gave
// none.
void SWFGraphicsPort::SetColorServer(KIVContainer paint, const KIVMatrix* matrix, KIVInt32 flags) {
    if (IsPortHalted()) return;
    const KIVMatrix given = matrix ? *matrix : kIdentityMatrix;
    if (paint == nullptr) return gstates_->SetColorServer(nullptr, &given, flags);
    const CROVPaint server(paint);
    const KIVInt32 type = server.GetType();
    if (type == kSoftMask) return SetAlphaServer(paint, &given, flags);
    if (type == kEPS) return;
    if (refused(type)) {
        // The observer may throw while it is told. That is caught here so that the port's own
        // error below is still stored.
        try {
            const KIV_T_MT::CDIZUzovad message("Unknown paintserver in switch");
            strategist_.Error(message.get(), false, nullptr);
        } catch (...) {
            KIV_T_MT::ReportCurrentKIVException();
        }
        return ReportPortError();
    }
    if (type != kPattern) return gstates_->SetColorServer(paint, &given, flags);
    KIV_T_MT::ROVPatternParameters pattern;
    KIV_T_MT::ReadROVPatternParameters(server, pattern);
    // A pattern with a zero step in either direction is taken as an alpha paint, under the
    // caller's matrix.
    if (pattern.step[0] == 0 || pattern.step[1] == 0) return SetAlphaServer(paint, &given, flags);
    const double* m = pattern.matrix;
    // A stepping pattern is set under the matrix from its own parameters, narrowed to float; the
    // caller's matrix is not used.
    const KIVMatrix own{float(m[0]), float(m[1]), float(m[2]), float(m[3]), float(m[4]), float(m[5])};
    gstates_->SetColorServer(paint, &own, flags);
}

void SWFGraphicsPort::SetAlphaServer(KIVContainer paint, const KIVMatrix* matrix, KIVInt32 flags) {
    if (IsPortHalted()) return;
    gstates_->SetAlphaServer(paint, matrix, flags);
}

void SWFGraphicsPort::ReportPortError() {
    auto newError = KIV_T_MT::CoreTables::errors.proc<kivclient::KIVErrorRows::NewError>();
    KIVErr made = newError ? newError("Vantry error", "Vantry", 1, 0, 0) : nullptr;
    if (made == nullptr) throw std::bad_alloc();
    StoreErrorAndCopy(CKIVError(made));
}

// Returns true when the operation has been painted here, so the caller must stop; false means the
// caller paints it itself. It takes on composite paints and constant paints of the spot family,
// first by converting the whole paint to process colour and, failing that, by painting the
// components one after another.
bool SWFGraphicsPort::CompositeDispatch(PaintKind kind, KIVContainer shading, const ShowArguments& show) {
    const SWFGState& state = gstates_->current();
    if (!state.colorPaint) return false;
    const CROVPaint paint = state.colorPaint;
    const KIVInt32 type = paint.GetType();
    if (type != kComposite && (type != kConstant || paint.GetColorSpace().GetFamily() != kSpotFamily))
        return false;
    const KIVContainerRef converted = inProcessColor(paint, type);
    // These values are copied before painting starts, since paintWith replaces the colour paint
    // and the matrices of the current state.
    const KIVMatrix paintMatrix = state.colorPaintMatrix;
    const KIVInt32 flags = state.colorFlags;
    const KIVMatrix recordedBase = state.colorMatrices[0], recordedUser = state.colorMatrices[1];
    const KIVMatrix base = state.baseMatrix, user = state.userMatrix;
    // The paint is set under the matrices it came with, the operation drawn under today's.
    auto paintWith = [&](KIVContainer server) {
        gstates_->SetMatrices(recordedBase, recordedUser);
        SetColorServer(server, &paintMatrix, flags);
        gstates_->SetMatrices(base, user);
        // Fill and EOFill come back into CompositeDispatch from here. They go on to draw because
        // the paint just set is no longer composite or spot; a component that is itself a spot
        // colour is dispatched once more.
        reissue(kind, shading, show);
    };
    if (converted) {
        SavedState saved(*this);
        paintWith(converted.get());
    } else {
        const KIV_T_MT::KIVStringAtom group("CompositePaint");
        BeginGroup(group.atom(), nullptr);
        KIVInt32 count = 0;
        KIV_T_MT::Check(paint.proc<Rows::NumCompositePaintServers>()(paint.get(), &count));
        for (KIVInt32 i = 0; i < count; ++i) {
            SavedState saved(*this);
            // The first component keeps the overprint setting in force, and later ones overprint
            // so that they add to what lies below. With three components, the second and third get
            // it.
            if (i > 0) SetOverPrint(1);
            KIVContainer component = nullptr;
            KIV_T_MT::Check(paint.proc<Rows::GetPaintServerFromComposite>()(paint.get(), i, &component));
            // Takes over the reference the host returned, so each component is released at the end
            // of its round.
            const KIVContainerRef held = KIVContainerRef::adopt(component);
            paintWith(held.get());
        }
        EndGroup(group.atom());
    }
    // The caller returns at once on true and does not reach its own NewPath, so the path is
    // dropped here. Showing text does not use up the path.
    if (kind != PaintKind::Show) NewPath();
    return true;
}

void SWFGraphicsPort::reissue(PaintKind kind, KIVContainer shading, const ShowArguments& show) {
    switch (kind) {
    case PaintKind::Fill:
        return Fill();
    case PaintKind::EOFill:
        return EOFill();
    case PaintKind::Stroke:
        return Stroke();
    case PaintKind::ShadingFill:
        return ShadingFill(shading);
    case PaintKind::Show:
        return Show(show.list, show.flags, show.matrix);
    }
}

// A shading is painted only through a composite colour paint.
void SWFGraphicsPort::ShadingFill(KIVContainer shading) {
    if (IsPortHalted()) return;
    CompositeDispatch(PaintKind::ShadingFill, shading);
}

}  // namespace vantry
