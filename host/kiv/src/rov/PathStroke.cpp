#include "PathStroke.h"

#include "DashedFigures.h"
#include "PathBooleans.h"
#include "GdiPlusPaths.h"

#include <algorithm>
#include <memory>
#include <cmath>
#include <vector>

namespace kivhost {
namespace {

using namespace Gdiplus;

constexpr float kThinnest = 16;
constexpr float kLargestCoordinate = 1e7f;

LineCap capOf(KIVInt32 cap) { return cap == 1 ? LineCapRound : cap == 2 ? LineCapSquare : LineCapFlat; }
LineJoin joinOf(KIVInt32 join) {
    return join == 1 ? LineJoinRound : join == 2 ? LineJoinBevel : LineJoinMiterClipped;
}

bool finite(float value) { return std::isfinite(value); }

PathData fromFigures(GraphicsPath& figures, float scale) {
    PathData out;
    out.type = kROVPathComputed;
    out.flatness = 2.0f;
    const INT count = figures.GetPointCount();
    if (count <= 0) return out;
    std::vector<PointF> points(count);
    std::vector<BYTE> types(count);
    figures.GetPathPoints(points.data(), count);
    figures.GetPathTypes(types.data(), count);
    PointF start;
    for (INT i = 0; i < count; ++i) {
        const BYTE kind = types[i] & PathPointTypePathTypeMask;
        if (kind == PathPointTypeStart) start = points[i];
        const KIVInt32 op = kind == PathPointTypeStart    ? kROVPathMove
                            : kind == PathPointTypeBezier ? kROVPathCurve
                                                          : kROVPathLine;
        out.points.insert(out.points.end(), {points[i].X / scale, points[i].Y / scale});
        out.ops.push_back(op);
        if (types[i] & PathPointTypeCloseSubpath) {
            out.points.insert(out.points.end(), {start.X / scale, start.Y / scale});
            out.ops.push_back(kROVPathClose);
        }
    }
    return out;
}

// Where the figures' segments meet, once flattened: every vertex of a closed
// figure, the inner ones of an open one; in the figures' units divided by scale.
std::vector<float> joints(const GraphicsPath& figures, float tolerance, float scale) {
    std::unique_ptr<GraphicsPath> flat(figures.Clone());
    std::vector<float> centres;
    if (!flat || flat->Flatten(nullptr, tolerance) != Ok) return centres;
    const INT count = flat->GetPointCount();
    if (count <= 0) return centres;
    std::vector<PointF> points(count);
    std::vector<BYTE> types(count);
    flat->GetPathPoints(points.data(), count);
    flat->GetPathTypes(types.data(), count);
    for (INT start = 0; start < count;) {
        INT end = start + 1;
        while (end < count && (types[end] & PathPointTypePathTypeMask) != PathPointTypeStart) ++end;
        const bool closed = (types[end - 1] & PathPointTypeCloseSubpath) != 0;
        for (INT i = closed ? start : start + 1; i < (closed ? end : end - 1); ++i)
            centres.insert(centres.end(), {points[i].X / scale, points[i].Y / scale});
        start = end;
    }
    return centres;
}

}  // namespace

std::optional<PathData> strokeOutline(const PathData& path, const ROVStrokeParams& params, float flatness) {
    if (params.dashCount < 0 || (params.dashCount > 0 && params.dash == nullptr)) return std::nullopt;
    const float width = finite(params.width) ? std::max(params.width, 0.0f) : 0.0f;
    // GDI+ flattens curves by recursion: coordinates it cannot subdivide would exhaust the stack.
    const float scale = width > 0 && width < kThinnest ? kThinnest / width : 1.0f;
    std::vector<float> dashes;
    double sum = 0;
    for (KIVInt32 i = 0; i < params.dashCount; ++i) {
        if (!finite(params.dash[i]) || params.dash[i] < 0) return std::nullopt;
        sum += params.dash[i];
        dashes.push_back(params.dash[i] * scale);
    }
    if (params.dashCount > 0 && !(sum > 0 && std::isfinite(sum * scale))) return std::nullopt;
    for (float value : path.points)
        if (!finite(value) || std::fabs(value) * scale > kLargestCoordinate) return std::nullopt;
    startGdiPlus();
    // GDI+ widens by at least a device pixel: thin pens widen a magnified path.
    GraphicsPath figures(FillModeWinding);
    addFigures(figures, path, scale);
    Pen pen(Color(255, 0, 0, 0), width * scale);
    pen.SetLineCap(capOf(params.cap), capOf(params.cap), DashCapFlat);
    pen.SetLineJoin(joinOf(params.join));
    if (finite(params.miterLimit)) pen.SetMiterLimit(std::max(params.miterLimit, 1.0f));
    const float tolerance = (finite(flatness) && flatness > 0 ? flatness / 8 : 0.25f) * scale;
    if (!dashes.empty()) {
        const auto pieces = cutDashes(figures, dashes, params.dashPhase * scale, tolerance);
        if (!pieces) return std::nullopt;
        figures.Reset();
        figures.SetFillMode(FillModeWinding);
        for (const auto& piece : *pieces) {
            figures.StartFigure();
            figures.AddLines(piece.data(), static_cast<INT>(piece.size()));
        }
    }
    if (figures.GetPointCount() <= 0) return fromFigures(figures, scale);
    // GDI+ as Wine provides it bevels round joins: the discs round them.
    const std::vector<float> centres =
        params.join == 1 && width > 0 ? joints(figures, tolerance, scale) : std::vector<float>{};
    figures.Widen(&pen, nullptr, tolerance);
    PathData widened = fromFigures(figures, scale);
    return centres.empty() ? widened : unitedWithDiscs(widened, centres, width / 2);
}

}  // namespace kivhost
