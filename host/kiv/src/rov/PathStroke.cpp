#include "PathStroke.h"

#include "GdiPlusPaths.h"

#include <algorithm>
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

}  // namespace

std::optional<PathData> strokeOutline(const PathData& path, const ROVStrokeParams& params, float flatness) {
    if (params.dashCount < 0 || (params.dashCount > 0 && params.dash == nullptr)) return std::nullopt;
    const float width = finite(params.width) ? std::max(params.width, 0.0f) : 0.0f;
    std::vector<REAL> dashes;
    double sum = 0;
    for (KIVInt32 i = 0; i < params.dashCount; ++i) {
        if (!finite(params.dash[i]) || params.dash[i] < 0) return std::nullopt;
        sum += params.dash[i];
        // GDI+ measures dashes in pen widths.
        dashes.push_back(width > 0 ? params.dash[i] / width : params.dash[i]);
    }
    if (params.dashCount > 0 && sum <= 0) return std::nullopt;
    // GDI+ flattens curves by recursion: coordinates it cannot subdivide would exhaust the stack.
    const float scale = width > 0 && width < kThinnest ? kThinnest / width : 1.0f;
    for (float value : path.points)
        if (!finite(value) || std::fabs(value) * scale > kLargestCoordinate) return std::nullopt;
    startGdiPlus();
    // GDI+ widens by at least a device pixel: thin pens widen a magnified path.
    GraphicsPath figures(FillModeWinding);
    addFigures(figures, path, scale);
    Pen pen(Color(255, 0, 0, 0), width * scale);
    pen.SetLineCap(capOf(params.cap), capOf(params.cap), params.cap == 1 ? DashCapRound : DashCapFlat);
    pen.SetLineJoin(joinOf(params.join));
    if (finite(params.miterLimit)) pen.SetMiterLimit(std::max(params.miterLimit, 1.0f));
    if (!dashes.empty()) {
        pen.SetDashPattern(dashes.data(), static_cast<INT>(dashes.size()));
        if (finite(params.dashPhase) && width > 0) pen.SetDashOffset(params.dashPhase / width);
    }
    const float tolerance = (finite(flatness) && flatness > 0 ? flatness / 8 : 0.25f) * scale;
    if (figures.GetPointCount() > 0) figures.Widen(&pen, nullptr, tolerance);
    return fromFigures(figures, scale);
}

}  // namespace kivhost
