/*
 * Writes a path as a filled shape. WriteFillShape cuts the path by the clip in user space, moves
 * it to device space and first offers the fill to TryWriteFillAsBitmapInstance; if that declines,
 * it opens a shape, and the paint decides between a rendered, an image and a solid fill.
 * PathDataText and WriteSolidColor also serve strokes and outlined text, so changes to them show
 * there too.
 */
#include "YRFPaintState.h"

#include "vividoc_capture/CapturePaths.h"
#include "vividoc_textruns/TextRunPacking.h"
#include "vividoc_yrf/PathData.h"
#include "vividoc_yrfwriter/YRFAttributes.h"
#include "vividoc_yrfwriter/YRFPort.h"

#include <cmath>

namespace vividoc {
namespace {

constexpr double kAlphaTolerance = 1e-8;

}  // namespace

bool YRFPort::NeedsRasterFill(GState* gs) {
    const KIVInt32 type = PaintType(gs);
    return (type != kConstantPaint && type != kImagePaint) || HasMask(gs) ||
           (type == kImagePaint && PaintHasSpotComponents(gs));
}

TSString YRFPort::PathDataText(const CROVPath& path, bool closed) const {
    TSString text;
    PathToDataString(path, text, smallVectorText_ ? smallTextPathOptions_ : pathOptions_, closed);
    return text;
}

void YRFPort::WriteSolidColor(XMLContext& context, GState* gs) const {
    // A blend symbol that carries the state's alpha applies it once; the colour keeps the paint's own.
    const double alpha = BlendSymbolCarriesAlpha(gs) ? PaintAlpha(gs) : GetEffectiveAlpha(gs);
    const RunFill fill = FillOf(gs);
    XMLAttributeList color;
    AddRGBAttribute(color, L"color", fill.red, fill.green, fill.blue, true);
    if (!(std::fabs(alpha - 1.0) < kAlphaTolerance)) AddRealAttribute(color, L"alpha", alpha);
    WriteEmptyElement(context, L"SolidColor", color);
}

bool YRFPort::BlendSymbolCarriesAlpha(GState* gs) const {
    // The comparison is exact: a state alpha of 0.5 inside a blend symbol of 0.5 counts as
    // carried, while a state alpha of 1 never does.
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
    // Left before the shape opens, so a path that is clipped away leaves no empty shape behind.
    if (PathIsEmpty(device)) return nullptr;
    if (TryWriteFillAsBitmapInstance(context, area, gs)) return GetError();
    const ShapePathElements shape(context, PathDataText(device, true));
    // The path data is already in device space, but the raster fill takes the user-space area.
    if (NeedsRasterFill(gs)) return writeRasterFill(context, area, gs);
    if (type == kImagePaint) return writeImagePaintFill(context, gs);
    const ScopedElement fillElement(context, L"fill");
    WriteSolidColor(context, gs);
    return GetError();
}

}  // namespace vividoc
