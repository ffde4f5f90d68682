#include "ClipShortcut.h"

#include "vantryport/PathSegmentBuffer.h"

#include <algorithm>
#include <cmath>

namespace vantry {
namespace {

using Ops = PathSegmentBuffer;

struct Box {
    float left, bottom, right, top;
};

// The corners of a path that is one axis-aligned rectangle of some size,
// closed or not, its first corner maybe repeated at the end.
bool RectangleOf(const KIV_T_MT::CROVPath::Data& clip, Box& box) {
    if (clip.count < 4 || clip.count > 6 || clip.ops[0] != Ops::kMove) return false;
    int corners = clip.count;
    if (clip.ops[corners - 1] == Ops::kClose) --corners;
    const float* p = clip.points;
    if (corners == 5 && clip.ops[4] == Ops::kLine && p[8] == p[0] && p[9] == p[1]) --corners;
    if (corners != 4) return false;
    for (int i = 1; i < 4; ++i)
        if (clip.ops[i] != Ops::kLine) return false;
    // Each edge, the closing one too, runs along one axis, turning at each corner.
    for (int i = 0; i < 4; ++i) {
        const float* a = p + 2 * i;
        const float* b = p + 2 * ((i + 1) % 4);
        const bool alongX = a[1] == b[1] && a[0] != b[0];
        const bool alongY = a[0] == b[0] && a[1] != b[1];
        if (!(alongX || alongY)) return false;
        const float* c = p + 2 * ((i + 2) % 4);
        if (alongX == (b[1] == c[1])) return false;
    }
    box = {std::min(p[0], p[4]), std::min(p[1], p[5]), std::max(p[0], p[4]), std::max(p[1], p[5])};
    return std::isfinite(box.left) && std::isfinite(box.bottom) && std::isfinite(box.right) &&
           std::isfinite(box.top);
}

double Cross(const float* a, const float* b) { return double(a[0]) * b[1] - double(a[1]) * b[0]; }
double Distance(const float* a, const float* b) {
    return std::hypot(double(b[0]) - a[0], double(b[1]) - a[1]);
}

// Twice the signed area a cubic sweeps about the origin (x y' - y x' over the
// curve), exact: the integrand is of degree five, which three Gauss points hold.
double CurveSweep(const float* p0, const float* p1, const float* p2, const float* p3) {
    static const double kNodes[3] = {0.5 - 0.3872983346207417, 0.5, 0.5 + 0.3872983346207417};
    static const double kWeights[3] = {5.0 / 18, 8.0 / 18, 5.0 / 18};
    double sweep = 0;
    for (int k = 0; k < 3; ++k) {
        const double t = kNodes[k], u = 1 - t;
        double at[2], slope[2];
        for (int axis = 0; axis < 2; ++axis) {
            at[axis] = u * u * u * p0[axis] + 3 * u * u * t * p1[axis] + 3 * u * t * t * p2[axis] +
                       t * t * t * p3[axis];
            slope[axis] = 3 * (u * u * (p1[axis] - p0[axis]) + 2 * u * t * (p2[axis] - p1[axis]) +
                               t * t * (p3[axis] - p2[axis]));
        }
        sweep += kWeights[k] * (at[0] * slope[1] - at[1] * slope[0]);
    }
    return sweep;
}

// Walks the path the way the booleans read it (a move starts a polygon, lines
// and curves extend it, a close adds nothing, each polygon closes itself),
// summing twice its signed area and the length of its control polygon.
// False for a path the booleans would stop reading early.
bool MeasurePath(const KIV_T_MT::CROVPath::Data& path, double& doubledArea, double& length) {
    doubledArea = length = 0;
    const float* first = nullptr;
    const float* current = nullptr;
    auto closePolygon = [&] {
        if (first && current && current != first) {
            doubledArea += Cross(current, first);
            length += Distance(current, first);
        }
    };
    for (KIVInt32 i = 0; i < path.count; ++i) {
        const float* p = path.points + 2 * i;
        switch (path.ops[i]) {
        case Ops::kMove:
            closePolygon();
            first = current = p;
            break;
        case Ops::kLine:
            if (!first) break;
            doubledArea += Cross(current, p);
            length += Distance(current, p);
            current = p;
            break;
        case Ops::kCurve:
            if (!first || i + 2 >= path.count) return false;
            doubledArea += CurveSweep(current, p, p + 2, p + 4);
            length += Distance(current, p) + Distance(p, p + 2) + Distance(p + 2, p + 4);
            current = p + 4;
            i += 2;
            break;
        default:
            break;
        }
    }
    closePolygon();
    return std::isfinite(doubledArea) && std::isfinite(length);
}

}  // namespace

bool CutLeavesPath(const KIV_T_MT::CROVPath::Data& clip, const KIV_T_MT::CROVPath::Data& path,
                   bool smallerThanClip) {
    if ((path.flags & kROVPathEvenOdd) || path.count <= 0 || clip.count <= 0) return false;
    Box box;
    if (!RectangleOf(clip, box)) return false;
    Box held = {box.right, box.top, box.left, box.bottom};
    for (KIVInt32 i = 0; i < path.count; ++i) {
        const float x = path.points[2 * i], y = path.points[2 * i + 1];
        if (!(x >= box.left && x <= box.right && y >= box.bottom && y <= box.top)) return false;
        held = {std::min(held.left, x), std::min(held.bottom, y), std::max(held.right, x),
                std::max(held.top, y)};
    }
    if (smallerThanClip) {
        const float clearance = 1e-3f * std::max(box.right - box.left, box.top - box.bottom) + 1e-2f;
        if (!(held.left - box.left > clearance || box.right - held.right > clearance ||
              held.bottom - box.bottom > clearance || box.top - held.top > clearance))
            return false;
    }
    // The booleans flatten curves to within a twentieth of a unit and round
    // points to a thousandth; an area well beyond what that can move is sure
    // to be there after both.
    double doubledArea = 0, length = 0;
    if (!MeasurePath(path, doubledArea, length)) return false;
    return std::fabs(doubledArea) / 2 > 0.1 * length + 0.01;
}

}  // namespace vantry
