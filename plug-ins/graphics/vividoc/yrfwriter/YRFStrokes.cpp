// Strokes: written natively when the format's own stroke draws the same ink,
// otherwise as the stroke's outline, filled and clipped like any shape.
#include "YRFPaintState.h"
#include "YRFPathQueries.h"
#include "kiv/kiv_rov.h"
#include "vividoc/HostObjects.h"
#include "vividoc_capture/CapturePaths.h"
#include "vividoc_capture/TextConversionPort.h"
#include "vividoc_helpers/Matrices.h"
#include "vividoc_helpers/PageGeometry.h"
#include "vividoc_helpers/TextHelpers.h"
#include "vividoc_yrf/PathData.h"
#include "vividoc_yrfwriter/YRFAttributes.h"
#include "vividoc_yrfwriter/YRFPort.h"

#include <cmath>

namespace vividoc {
namespace {

constexpr KIVInt32 kMiterJoin = 0;
constexpr KIVInt32 kButtCap = 0;
// The host outlines no path with coordinates past this or not finite.
constexpr float kLargestOutlined = 1e7f;

StrokeParams StrokeParamsOf(VividocPort::GState* gs) {
    StrokeParams params{1.0f, 0, 0, 10.0f, 0, nullptr, 0.0f};
    bool strokeAdjust = false;
    gs->GetStrokeParams(&params, &strokeAdjust);
    return params;
}

// Whether the host can outline the path; a stroke it cannot has no ink a page could show.
bool Outlinable(const CROVPath& path) {
    const FloatRect box = BoundsOf(path, KIVMatrix{1, 0, 0, 1, 0, 0});
    // Written as a negated comparison so that NaN, for which <= is false, is turned down too.
    for (const float value : {box.left, box.top, box.right, box.bottom})
        if (!(std::fabs(value) <= kLargestOutlined)) return false;
    return true;
}

// How far the matrix stretches any direction at most: the linear part's larger singular value.
double LargestStretch(const KIVMatrix& m) {
    // For a matrix of 3, 0, 0, 2 the sum is 13 and the determinant 6, so the inner root is 5 and
    // the result is sqrt(18 / 2) = 3. The fmax keeps rounding from putting a negative number under
    // the root when both stretches are equal.
    const double sum = double(m.a) * m.a + double(m.b) * m.b + double(m.c) * m.c + double(m.d) * m.d;
    const double determinant = double(m.a) * m.d - double(m.b) * m.c;
    return std::sqrt((sum + std::sqrt(std::fmax(sum * sum - 4 * determinant * determinant, 0.0))) / 2);
}

}  // namespace

KIVErr YRFPort::Stroke(GState* gs) {
    if (errorPending()) return GetError();
    if (!gs) return ReportHostError(kVividoc_ExportFailureError);
    const CROVPath path = gs->GetPath();
    drop(EnsureBlendContext(gs, path, nullptr));
    if (!errorPending() && current_) drop(WriteStrokeShape(*current_, path, gs));
    return GetError();
}

// Answers 0 when no ink shows, 1 when the stroke needs no clipping and 2 when it has to be cut. A
// box is tested first, and the clip is intersected with the outline only when the box cannot
// settle it.
KIVInt32 YRFPort::ClassifyStrokeClip(const CROVPath& path, GState* gs) {
    const CROVPath clip = gs->GetClip();
    if (clip.empty()) return 1;
    const StrokeParams params = StrokeParamsOf(gs);
    const KIVMatrix m = MatrixOf(gs);
    CROVPath outline;
    FloatRect box;
    // Miters and projecting caps can reach past half the width, so here the box comes from the
    // real outline.
    if (params.join == kMiterJoin || params.cap != kButtCap) {
        outline = StrokeOutline(path, params);
        box = BoundsOf(outline, m);
    } else {
        // Round and bevel joins with butt caps stay within half the width of the path under any matrix.
        box = BoundsOf(path, m);
        // A width of 4 under a stretch of 3 widens the box by 6 on each side.
        const float reach = static_cast<float>(params.width / 2 * LargestStretch(m));
        box = FloatRect{box.left - reach, box.top - reach, box.right + reach, box.bottom + reach};
    }
    // Without extent there is no ink to clip.
    if (!(box.right >= box.left && box.bottom >= box.top)) return 0;
    const KIVInt32 inside = InPath(clip, box, m);
    if (inside != 2) return inside;
    if (outline.empty()) outline = StrokeOutline(path, params);
    const CROVPath kept = OptimizePath(IntersectPaths(clip, outline));
    // The box may touch the clip where the ink does not, so the cut outline decides between 2 and
    // 0.
    return !kept.empty() && !IsEmptyBox(BoundsOf(kept, m)) ? 2 : 0;
}

bool YRFPort::StrokeNeedsOutlineForMiter(GState* gs, const CROVPath& path) {
    const StrokeParams params = StrokeParamsOf(gs);
    if (params.join != kMiterJoin) return false;
    // A corner of angle a makes a miter 1 / sin(a / 2) times the width: at 60 degrees the ratio is
    // 2, so a limit of 1.5 asks for the outline and 10 does not. A zero sine has no finite ratio
    // and counts as needing the outline.
    const float s = static_cast<float>(std::sin(MinCornerAngle(path) / 2));
    return s == 0 || params.miterLimit < 1 / s;
}

KIVErr YRFPort::WriteStrokeShape(XMLContext& context, const CROVPath& path, GState* gs) {
    if (errorPending()) return GetError();
    if (path.empty() || !Outlinable(path)) return nullptr;
    const StrokeParams params = StrokeParamsOf(gs);
    const KIVMatrix m = MatrixOf(gs);
    const KIVInt32 type = PaintType(gs);
    const KIVInt32 clipped = ClassifyStrokeClip(path, gs);
    if (clipped == 0) return nullptr;
    // The stroke stays native only if it is solid, undashed, unmasked, evenly scaled and not cut
    // by the clip, among other tests; otherwise drawn becomes an outline to fill.
    const bool native = params.dashCount == 0 && type == kConstantPaint && !HasMask(gs) &&
                        !HasZeroLengthSubpath(path) && !IsNonUniformMatrix(m) && clipped != 2 &&
                        !StrokeNeedsOutlineForMiter(gs, path);
    CROVPath drawn = path;
    if (!native) {
        drawn = StrokeOutline(path, params);
        if (clipped == 2) drawn = IntersectPaths(drawn, gs->GetClip());
        drawn = OptimizePath(drawn);
    }
    const CROVPath device = TransformPath(drawn, m);
    if (PathIsEmpty(device)) return nullptr;
    // A native stroke is not closed here, while an outline is an area and is.
    const ShapePathElements shape(context, PathDataText(device, !native));
    // These paints never count as native, so drawn already holds the outline here.
    if (type == kImagePaint) return writeImagePaintFill(context, gs);
    if (type != kConstantPaint) return writeRasterFill(context, drawn, gs);
    if (!native) {
        const ScopedElement fill(context, L"fill");
        WriteSolidColor(context, gs);
        return GetError();
    }
    double sx = 0, sy = 0;
    MatrixAbsScales(m, sx, sy);
    // IsNonUniformMatrix has already ruled out uneven scales, so the average only evens out small
    // differences; scales of 2 turn a width of 1.5 into a weight of 3.
    const double scale = std::fabs(sx - sy) < 1e-8 ? sx : (sx + sy) / 2;
    XMLAttributeList strokeAttributes;
    AddStringAttribute(strokeAttributes, L"caps", LineCapName(params.cap));
    AddStringAttribute(strokeAttributes, L"joints", LineJoinName(params.join));
    AddRealAttribute(strokeAttributes, L"miterLimit", params.miterLimit);
    AddRealAttribute(strokeAttributes, L"weight", params.width * scale);
    const ScopedElement strokeElement(context, L"stroke");
    const ScopedElement strokeShape(context, L"Stroke", strokeAttributes);
    const ScopedElement fill(context, L"fill");
    WriteSolidColor(context, gs);
    return GetError();
}

}  // namespace vividoc
