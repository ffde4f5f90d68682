/*
 * Answers questions about a path's shape from its flat arrays, without converting it: whether it
 * draws anything, whether it has a subpath of no length, and how sharp its sharpest corner is.
 * Operators and points run in parallel, one operator per point, and a curve takes up three
 * entries. Paths that are not readable get neutral answers: empty, no such subpath, and an angle
 * of pi.
 */
#include "vividoc_yrf/PathConverter.h"

#include <cmath>
#include <numbers>

namespace vividoc {
namespace {

enum : std::int32_t { kMove = 0, kLine = 1, kCurve = 2, kClose = 3 };

constexpr float kPi = std::numbers::pi_v<float>;

// Coordinates are stored in pairs, so entry 3 is read from floats 6 and 7.
PathPoint pointAt(const PathEntries& path, std::int32_t index) {
    return {path.points[2 * index], path.points[2 * index + 1]};
}

bool readable(const PathEntries& path) { return path.count > 0 && path.points && path.operators; }

bool samePoint(PathPoint a, PathPoint b) { return a.x == b.x && a.y == b.y; }

}  // namespace

// Only moves count as nothing; a single close operator already makes the path non-empty.
bool PathIsEmpty(const PathEntries& path) {
    if (!readable(path)) return true;
    for (std::int32_t at = 0; at < path.count; ++at) {
        if (path.operators[at] != kMove) return false;
    }
    return true;
}

bool HasZeroLengthSubpath(const PathEntries& path) {
    if (!readable(path)) return false;
    for (std::int32_t at = 0; at + 1 < path.count; ++at) {
        if (path.operators[at] != kMove || path.operators[at + 1] != kLine) continue;
        const PathPoint start = pointAt(path, at);
        const PathPoint end = pointAt(path, at + 1);
        const bool back = std::fabs(float(end.x) - float(start.x)) <= 1e-4f &&
                          std::fabs(float(end.y) - float(start.y)) <= 1e-4f;
        // The line must be the subpath's only segment. A move to (5, 5), a line to (5, 5) and a
        // close qualify, but a further line after the first does not.
        const bool last = at + 2 >= path.count || path.operators[at + 2] == kMove || path.operators[at + 2] == kClose;
        if (back && last) return true;
    }
    return false;
}

// The signed angle between the directions from the vertex to a and to b, taken from their cross
// and dot products. Straight on gives a magnitude of pi and doubling back gives 0; with the vertex
// at the origin, a at (1, 0) and b at (0, 1), the result is -pi/2. A neighbour on the vertex has
// no direction, so pi is returned, which cannot lower a minimum.
float CornerAngle(PathPoint vertex, PathPoint a, PathPoint b) {
    if (samePoint(a, vertex) || samePoint(b, vertex)) return kPi;
    const PathPoint u{a.x - vertex.x, a.y - vertex.y};
    const PathPoint w{b.x - vertex.x, b.y - vertex.y};
    return static_cast<float>(std::atan2(u.y * w.x - u.x * w.y, u.y * w.y + u.x * w.x));
}

float MinCornerAngle(const PathEntries& path) {
    float smallest = kPi;
    if (!readable(path)) return smallest;
    const auto take = [&](PathPoint vertex, PathPoint a, PathPoint b) {
        smallest = std::fmin(smallest, std::fabs(CornerAngle(vertex, a, b)));
    };
    // vertex is the pen position, before the point the last segment arrived from, and afterStart
    // the point the first segment headed for. For curves the nearest control point takes the
    // neighbour's place, since it gives the tangent at that end.
    PathPoint start, afterStart, vertex, before;
    bool hasAfterStart = false, hasBefore = false;
    for (std::int32_t at = 0; at < path.count; ++at) {
        switch (path.operators[at]) {
        case kMove:
            start = vertex = pointAt(path, at);
            hasAfterStart = hasBefore = false;
            break;
        case kLine: {
            const PathPoint next = pointAt(path, at);
            if (hasBefore) take(vertex, next, before);
            if (!hasAfterStart) afterStart = next;
            hasAfterStart = true;
            before = vertex;
            hasBefore = true;
            vertex = next;
            break;
        }
        case kCurve: {
            // A curve cut short ends the scan, as an unknown operator does, and the smallest angle
            // so far is returned.
            if (at + 2 >= path.count) return smallest;
            const PathPoint c1 = pointAt(path, at), c2 = pointAt(path, at + 1), end = pointAt(path, at + 2);
            if (hasBefore) take(vertex, c1, before);
            if (!hasAfterStart) afterStart = c1;
            hasAfterStart = true;
            before = c2;
            hasBefore = true;
            vertex = end;
            at += 2;
            break;
        }
        case kClose:
            if (hasBefore) {
                // If the pen is away from the start, closing adds a line, and the corner measured
                // is the one where that line begins. If it is already there, the corner lies
                // between the last segment and the first, which is why afterStart was kept.
                if (!samePoint(vertex, start))
                    take(vertex, start, before);
                else if (hasAfterStart)
                    take(start, afterStart, before);
            }
            // The pen returns to the start, and the neighbours are forgotten so that no corner is
            // measured across the close.
            hasAfterStart = hasBefore = false;
            vertex = start;
            break;
        default:
            return smallest;
        }
    }
    return smallest;
}

}  // namespace vividoc
