#include "vividoc/CapturePaths.h"
#include "vividoc/PathData.h"
#include "vividoc/TextRunPacking.h"
#include "vividoc/YRFAttributes.h"
#include "vividoc/YRFPort.h"

#include <cmath>
#include <memory>

namespace vividoc {
namespace {

using PaintRows = kivclient::ROVPaintRows;

constexpr KIVInt32 kConstantPaint = 0;
constexpr KIVInt32 kImagePaint = 1;
constexpr double kAlphaTolerance = 1e-8;

// The fill paint's type; -1 without a paint.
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

// The paint's own alpha, without the state's: the effective alpha of a copy at alpha 1.
double PaintAlpha(VividocPort::GState* gs) {
    std::unique_ptr<VividocPort::GState> copy(gs->Clone());
    auto* state = dynamic_cast<VividocPort::MutableGState*>(copy.get());
    if (!state) return GetEffectiveAlpha(gs) / gs->GetAlpha(nullptr);
    state->SetAlpha(1.0f, false);
    return GetEffectiveAlpha(state);
}

}  // namespace

bool YRFPort::NeedsRasterFill(GState* gs) {
    const KIVInt32 type = PaintType(gs);
    return (type != kConstantPaint && type != kImagePaint) || HasMask(gs);
}

TSString YRFPort::PathDataText(const CROVPath& path, bool closed) const {
    TSString text;
    PathToDataString(path, text, smallVectorText_ ? smallTextPathOptions_ : pathOptions_, closed);
    return text;
}

bool YRFPort::BlendSymbolCarriesAlpha(GState* gs) const {
    const float alpha = gs->GetAlpha(nullptr);
    const SymbolContext* blend = FindBlendContext();
    return blend && alpha != 1.0f && blend->GetAlpha() == alpha;
}

KIVErr YRFPort::WriteFillShape(XMLContext& context, const CROVPath& path, GState* gs) {
    if (errorPending()) return GetError();
    if (path.empty()) return nullptr;
    CROVPath area = path;
    if (const CROVPath clip = gs->GetClip(); !clip.empty()) area = IntersectPaths(clip, area);
    area = OptimizePath(area);
    const KIVInt32 type = PaintType(gs);
    const CROVPath device = TransformPath(area, MatrixOf(gs));
    if (PathIsEmpty(device)) return nullptr;
    // Paints the format cannot fill with natively become bitmaps, written with the shape writer's bitmap fills.
    if (NeedsRasterFill(gs) || type != kConstantPaint) return GetError();
    // A blend symbol that carries the state's alpha applies it once; the colour keeps the paint's own.
    const double alpha = BlendSymbolCarriesAlpha(gs) ? PaintAlpha(gs) : GetEffectiveAlpha(gs);
    const RunFill fill = FillOf(gs);
    XMLAttributeList shape;
    AddBoolAttribute(shape, L"isDrawingObject", true);
    const ScopedElement shapeElement(context, L"DOMShape", shape);
    const ScopedElement paths(context, L"paths");
    XMLAttributeList data;
    AddStringAttribute(data, L"data", PathDataText(device, true));
    const ScopedElement pathElement(context, L"Path", data);
    const ScopedElement fillElement(context, L"fill");
    XMLAttributeList color;
    AddRGBAttribute(color, L"color", fill.red, fill.green, fill.blue, true);
    if (!(std::fabs(alpha - 1.0) < kAlphaTolerance)) AddRealAttribute(color, L"alpha", alpha);
    WriteEmptyElement(context, L"SolidColor", color);
    return GetError();
}

}  // namespace vividoc
