/*
 * Finds the smallest angle between neighbouring segments of a path. WalkPath feeds the segments to
 * a visitor that remembers where the last one arrived from and measures a corner once the next one
 * shows where it leaves to. The first departure of each sub-path is kept as well, so that a close
 * can measure the corner at the start.
 */
#include "SharpestCorner.h"

#include "PathWalk.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantry {
namespace {

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

Point pointAt(const float* p) { return {p[0], p[1]}; }

// Each segment is seen as the point it leaves its start towards and the point
// it arrives at its end from.
class CornerWalk final : public PathVisitor {
public:
    void move(const float* p) override {
        start_ = current_ = pointAt(p);
        started_ = true;
        // Forgetting the last segment keeps the end of one sub-path from forming a corner with the
        // next.
        hasFirst_ = hasLast_ = false;
    }
    void line(const float* p) override {
        if (!started_) return;
        const Point end = pointAt(p);
        segment(end, current_, end);
    }
    void curve(const float* c1, const float* c2, const float* e) override {
        if (!started_) return;
        segment(pointAt(c1), pointAt(c2), pointAt(e));
    }
    // What follows a close starts afresh at the sub-path's start.
    void close() override {
        if (!started_) return;
        if (hasFirst_ && !(current_ == start_)) {
            // Copied because segment() overwrites current_, and the corner at the start still
            // needs the old point.
            const Point closingFrom = current_;
            segment(start_, closingFrom, start_);
            corner(start_, closingFrom, firstToward_);
        }
        current_ = start_;
        hasFirst_ = hasLast_ = false;
    }

    double sharpest() const { return sharpest_; }

private:
    void segment(const Point& toward, const Point& arrivingFrom, const Point& end) {
        if (hasLast_) corner(current_, lastArrivingFrom_, toward);
        if (!hasFirst_) {
            hasFirst_ = true;
            firstToward_ = toward;
        }
        hasLast_ = true;
        // Must precede the next assignment: line() passes current_ itself as arrivingFrom.
        lastArrivingFrom_ = arrivingFrom;
        current_ = end;
    }

    void corner(const Point& vertex, const Point& previous, const Point& next) {
        if (vertex == previous || vertex == next) return;  // straight: π
        const double ax = previous.x - vertex.x, ay = previous.y - vertex.y;
        const double bx = next.x - vertex.x, by = next.y - vertex.y;
        // The cross and dot products give the signed angle, and its size lies from 0 to π. With
        // the vertex at (0, 0) and neighbours (10, 0) and (10, 10) both are 100, giving π/4.
        const double angle = std::fabs(std::atan2(ax * by - ay * bx, ax * bx + ay * by));
        // Coordinates that are not finite can lead here; such a corner is left out.
        if (std::isnan(angle)) return;
        sharpest_ = std::min(sharpest_, angle);
    }

    double sharpest_ = std::numbers::pi;
    Point start_, current_, firstToward_, lastArrivingFrom_;
    bool started_ = false, hasFirst_ = false, hasLast_ = false;
};

}  // namespace

double SharpestCorner(KIVInt32 count, const float* points, const KIVInt32* ops) {
    if (count <= 0 || points == nullptr || ops == nullptr) return std::numbers::pi;
    CornerWalk walk;
    WalkPath(count, points, ops, walk);
    return walk.sharpest();
}

}  // namespace vantry
