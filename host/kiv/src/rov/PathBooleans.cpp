/*
 * Runs boolean operations and area tests on paths by turning them into integer polygons, handing
 * those to Clipper and scaling the result back to floats. Path operands go through flattened,
 * which cuts curves into straight pieces, and keep the fill rule their flags name. Whether one
 * shape lies inside another is decided by comparing areas in squared integer units, with a slack
 * for rounding. The optimized function works without Clipper, editing operators and points
 * directly, and keeps curves.
 */
#include "PathBooleans.h"

#include "kiv/kiv_rov.h"
#include "polyclipping/clipper.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kivhost {
namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Paths;

// Integer units per drawing unit, and the flatness curves are cut to.
constexpr double kScale = 1024;
constexpr double kFlatness = 0.05;
// Far inside the range Clipper computes exactly in.
constexpr double kLargestCoordinate = 1e15;

// Rounds to the nearest unit, so 1.5 becomes 1536. NaN needs its own answer because std::clamp
// passes it through and llround has no defined result for it.
cInt integral(float value) {
    if (std::isnan(value)) return 0;
    return static_cast<cInt>(
        std::llround(std::clamp(value * kScale, -kLargestCoordinate, kLargestCoordinate)));
}

IntPoint point(const float* p) { return {integral(p[0]), integral(p[1])}; }

// Enough straight pieces for the curve to stay within the flatness.
int piecesOf(const float* p0, const float* p1, const float* p2, const float* p3) {
    // A chord over 1/n of a cubic strays by at most 1/8 of the largest second derivative over n²,
    // and that derivative is at most 6 * bend, hence 0.75 * bend / n² on each axis. A bend of 20
    // gives sqrt(300) = 17.3, so 18 pieces.
    double bend = 0;
    for (int axis = 0; axis < 2; ++axis) {
        bend = std::max({bend, std::fabs(double(p0[axis]) - 2 * p1[axis] + p2[axis]),
                         std::fabs(double(p1[axis]) - 2 * p2[axis] + p3[axis])});
    }
    if (!std::isfinite(bend)) return 1;
    return std::clamp(static_cast<int>(std::ceil(std::sqrt(0.75 * bend / kFlatness))), 1, 1000);
}

void appendCurve(ClipperLib::Path& polygon, const float* p0, const float* p1, const float* p2,
                 const float* p3) {
    const int pieces = piecesOf(p0, p1, p2, p3);
    // Starts at 1 because p0 is already the polygon's last point; the last step has t = 1 and u =
    // 0, which lands on p3.
    for (int i = 1; i <= pieces; ++i) {
        const double t = double(i) / pieces, u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        const float x = float(a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0]);
        const float y = float(a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]);
        const float q[2] = {x, y};
        polygon.push_back(point(q));
    }
}

// Each sub-path as a closed polygon.
Paths flattened(const PathData& path) {
    Paths polygons;
    // Points into path.points, at the start of a following curve. The polygons hold copies, so
    // callers may pass a temporary path.
    const float* current = nullptr;
    const size_t count = path.ops.size();
    for (size_t i = 0; i < count; ++i) {
        const float* p = path.points.data() + 2 * i;
        switch (path.ops[i]) {
        case kROVPathMove:
            polygons.emplace_back();
            polygons.back().push_back(point(p));
            current = p;
            break;
        case kROVPathLine:
            if (polygons.empty()) break;
            polygons.back().push_back(point(p));
            current = p;
            break;
        case kROVPathCurve:
            // A curve with fewer than three points left would read past the array, so flattening
            // ends with the polygons gathered so far.
            if (polygons.empty() || current == nullptr || i + 2 >= count) return polygons;
            appendCurve(polygons.back(), current, p, p + 2, p + 4);
            current = p + 4;
            i += 2;
            break;
        // A close adds no vertex: the polygons are given to Clipper as closed, which supplies the
        // last edge.
        default:
            break;
        }
    }
    return polygons;
}

ClipperLib::PolyFillType ruleOf(const PathData& path) {
    return path.flags & kROVPathEvenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero;
}

// Area is signed and Clipper winds holes against their outer polygons, so the sum is net: a 100
// square with a 50 square hole gives 10000 - 2500 = 7500. Raw overlapping input has to go through
// filledArea first.
double areaOf(const Paths& polygons) {
    double area = 0;
    for (const auto& polygon : polygons) area += ClipperLib::Area(polygon);
    return std::fabs(area);
}

// The area the polygons fill under the rule.
double filledArea(const Paths& polygons, ClipperLib::PolyFillType rule) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(polygons, ClipperLib::ptSubject, true);
    Paths filled;
    clipper.Execute(ClipperLib::ctUnion, filled, rule, rule);
    return areaOf(filled);
}

PathData fromPolygons(const Paths& polygons) {
    // The flags stay 0, so the result fills non-zero, which suits holes wound the other way.
    PathData path;
    path.flatness = 2.0f;
    path.type = kROVPathComputed;
    for (const auto& polygon : polygons) {
        if (polygon.size() < 3) continue;
        for (size_t i = 0; i < polygon.size(); ++i) {
            path.points.push_back(float(polygon[i].X / kScale));
            path.points.push_back(float(polygon[i].Y / kScale));
            path.ops.push_back(i == 0 ? kROVPathMove : kROVPathLine);
        }
        path.points.push_back(float(polygon[0].X / kScale));
        path.points.push_back(float(polygon[0].Y / kScale));
        path.ops.push_back(kROVPathClose);
    }
    return path;
}

PathData computedCopy(const PathData& path) {
    PathData copy = path;
    copy.type = kROVPathComputed;
    return copy;
}

}  // namespace

PathData intersected(const PathData& path, const PathData& other) {
    const Paths subject = flattened(path), clip = flattened(other);
    ClipperLib::Clipper clipper;
    clipper.AddPaths(subject, ClipperLib::ptSubject, true);
    clipper.AddPaths(clip, ClipperLib::ptClip, true);
    Paths common;
    clipper.Execute(ClipperLib::ctIntersection, common, ruleOf(path), ruleOf(other));
    const double area = areaOf(common);
    // Without common area the inside tests are skipped; otherwise an operand of zero area would
    // match within the slack and come back in place of an empty result.
    if (area > 0) {
        // A unit square of integer units is the finest difference the polygons can show.
        const double slack = 1e-6 * area + 1;
        // A common area equal to all of path means that path lies inside other. It is tested
        // first, so of two equal shapes path is returned.
        if (std::fabs(filledArea(subject, ruleOf(path)) - area) <= slack) return computedCopy(path);
        if (std::fabs(filledArea(clip, ruleOf(other)) - area) <= slack) return computedCopy(other);
    }
    return fromPolygons(common);
}

PathData unitedWithDiscs(const PathData& outline, const std::vector<float>& centres, float radius, int sides,
                         double firstAngle) {
    Paths discs;
    // Corners step evenly from firstAngle: 4 sides from pi / 4 with radius sqrt(2) give (1, 1),
    // (-1, 1), (-1, -1), (1, -1) around the origin. An unpaired last value in centres is ignored.
    for (size_t i = 0; i + 1 < centres.size(); i += 2) {
        ClipperLib::Path disc;
        for (int k = 0; k < sides; ++k) {
            const double angle = firstAngle + 2 * std::numbers::pi * k / sides;
            const float p[2] = {float(centres[i] + radius * std::cos(angle)),
                                float(centres[i + 1] + radius * std::sin(angle))};
            disc.push_back(point(p));
        }
        discs.push_back(std::move(disc));
    }
    ClipperLib::Clipper clipper;
    clipper.AddPaths(flattened(outline), ClipperLib::ptSubject, true);
    clipper.AddPaths(discs, ClipperLib::ptClip, true);
    Paths united;
    // The discs fill non-zero whatever the outline's rule, so overlapping discs merge instead of
    // cancelling.
    clipper.Execute(ClipperLib::ctUnion, united, ruleOf(outline), ClipperLib::pftNonZero);
    return fromPolygons(united);
}

KIVInt32 rectangleInPath(const PathData& path, const KIVInt32 rect[4], const KIVMatrix* matrix) {
    enum : KIVInt32 { kOutside = 0, kInside = 1, kCrossing = 2 };
    const auto corner = [](KIVInt32 value) { return static_cast<cInt>(value * kScale); };
    const cInt x0 = corner(std::min(rect[0], rect[2])), x1 = corner(std::max(rect[0], rect[2]));
    const cInt y0 = corner(std::min(rect[1], rect[3])), y1 = corner(std::max(rect[1], rect[3]));
    const Paths box{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
    ClipperLib::Clipper clipper;
    // The matrix is applied before flattening, so curves are cut to the flatness at their mapped
    // size.
    clipper.AddPaths(flattened(matrix ? transformed(path, matrix) : path), ClipperLib::ptSubject, true);
    clipper.AddPaths(box, ClipperLib::ptClip, true);
    Paths common;
    clipper.Execute(ClipperLib::ctIntersection, common, ruleOf(path), ClipperLib::pftNonZero);
    const double area = areaOf(common);
    if (area <= 0) return kOutside;
    const double boxArea = areaOf(box);
    // Inside means the overlap is the whole box within rounding. A 20 by 20 box sharing 10 by 10
    // has 100 of 400 and is crossing.
    return std::fabs(boxArea - area) <= 1e-6 * boxArea + 1 ? kInside : kCrossing;
}

PathData optimized(const PathData& path) {
    PathData result;
    result.flags = path.flags;
    result.flatness = path.flatness;
    result.type = kROVPathComputed;
    const size_t count = path.ops.size();
    size_t start = 0;  // where the current sub-path's move sits in result
    bool draws = false;
    // Cuts result back to before the last move when nothing was drawn since. It has to run before
    // start moves on, and once more after the loop for the last sub-path.
    auto dropEmpty = [&] {
        if (draws || result.ops.size() == start) return;
        result.ops.resize(start);
        result.points.resize(2 * start);
    };
    auto same = [](const float* a, const float* b) { return a[0] == b[0] && a[1] == b[1]; };
    auto append = [&](const float* p, KIVInt32 op) {
        result.points.insert(result.points.end(), p, p + 2);
        result.ops.push_back(op);
    };
    for (size_t i = 0; i < count; ++i) {
        const float* p = path.points.data() + 2 * i;
        // Fetched anew for each operator because append can reallocate result.points.
        const float* last = result.ops.empty() ? nullptr : result.points.data() + result.points.size() - 2;
        switch (path.ops[i]) {
        case kROVPathMove:
            dropEmpty();
            start = result.ops.size();
            draws = false;
            append(p, kROVPathMove);
            break;
        case kROVPathLine:
            if (last == nullptr || same(last, p)) break;
            append(p, kROVPathLine);
            draws = true;
            break;
        case kROVPathCurve: {
            if (i + 2 >= count) break;
            // A curve is dropped only when both controls and its end sit on the last point; a loop
            // back to its start with controls elsewhere stays.
            const bool flat = last && same(last, p) && same(last, p + 2) && same(last, p + 4);
            if (last && !flat) {
                for (int k = 0; k < 3; ++k) append(p + 2 * k, kROVPathCurve);
                draws = true;
            }
            i += 2;
            break;
        }
        case kROVPathClose:
            if (draws && result.ops.back() != kROVPathClose) append(p, kROVPathClose);
            break;
        }
    }
    dropEmpty();
    return result;
}

}  // namespace kivhost
