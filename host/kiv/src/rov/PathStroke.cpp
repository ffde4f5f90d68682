#include "PathStroke.h"

#include "DashedFigures.h"
#include "PathBooleans.h"
#include "GdiPlusPaths.h"

#include <algorithm>
#include <memory>
#include <cmath>
#include <numbers>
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

// A sub-path that stays on its first point (a move, then lines or curves
// back to it) has no direction for GDI+ to widen along; it is taken out and
// its point answered among the dots, whose caps are drawn apart.
PathData withoutDots(const PathData& path, std::vector<float>& dots) {
    PathData rest = path;
    rest.points.clear();
    rest.ops.clear();
    const size_t count = std::min(path.ops.size(), path.points.size() / 2);
    for (size_t start = 0; start < count;) {
        size_t end = start + 1;
        while (end < count && path.ops[end] != kROVPathMove) ++end;
        bool dot = path.ops[start] == kROVPathMove && end - start > 1;
        for (size_t i = start + 1; dot && i < end; ++i)
            dot = path.points[2 * i] == path.points[2 * start] && path.points[2 * i + 1] == path.points[2 * start + 1];
        if (dot) {
            dots.insert(dots.end(), {path.points[2 * start], path.points[2 * start + 1]});
        } else {
            rest.ops.insert(rest.ops.end(), path.ops.begin() + start, path.ops.begin() + end);
            rest.points.insert(rest.points.end(), path.points.begin() + 2 * start, path.points.begin() + 2 * end);
        }
        start = end;
    }
    return rest;
}

// A dot draws its cap alone: a disc for a round cap, a square for a square
// one (it has no direction to turn it by), nothing for a butt cap.
PathData withDotCaps(const PathData& outline, const std::vector<float>& dots, KIVInt32 cap, float width) {
    if (dots.empty() || width <= 0) return outline;
    if (cap == 1) return unitedWithDiscs(outline, dots, width / 2);
    if (cap == 2) return unitedWithDiscs(outline, dots, width / 2 * std::numbers::sqrt2_v<float>, 4,
                                         std::numbers::pi / 4);
    return outline;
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
    std::vector<float> dots;
    const PathData drawn = withoutDots(path, dots);
    GraphicsPath figures(FillModeWinding);
    addFigures(figures, drawn, scale);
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
    if (figures.GetPointCount() <= 0) return withDotCaps(fromFigures(figures, scale), dots, params.cap, width);
    // GDI+ as Wine provides it bevels round joins: the discs round them.
    const std::vector<float> centres =
        params.join == 1 && width > 0 ? joints(figures, tolerance, scale) : std::vector<float>{};
    figures.Widen(&pen, nullptr, tolerance);
    PathData widened = fromFigures(figures, scale);
    if (!centres.empty()) widened = unitedWithDiscs(widened, centres, width / 2);
    return withDotCaps(widened, dots, params.cap, width);
}

}  // namespace kivhost
