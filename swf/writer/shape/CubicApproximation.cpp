/*
 * Approximates a cubic Bézier curve by quadratic pieces. The recursion takes the crossing of the
 * end tangents as control point, measures the gap at the midpoint, and either hands the piece to
 * the callback or halves the cubic. The left half is finished before the right, which keeps the
 * pieces in curve order.
 */
#include "CubicApproximation.h"

#include "swf/RoundToTwips.h"

#include <algorithm>
#include <cmath>

namespace swf {
namespace {

constexpr double kCoincident = 0.0001;

// A tangent line through two points: degenerate when they (nearly) coincide, vertical when their
// x are equal; otherwise it has a slope. A vertical line counts as slope 0.
struct TangentLine {
    SwfPoint from;
    SwfPoint to;
    bool degenerate = false;
    bool vertical = false;
    double slope = 0;

    TangentLine(SwfPoint a, SwfPoint b) : from(a), to(b) {
        degenerate = std::fabs(b.x - a.x) < kCoincident && std::fabs(b.y - a.y) < kCoincident;
        // Exact equality, because it guards the division below.
        vertical = a.x == b.x;
        if (!vertical) slope = (b.y - a.y) / (b.x - a.x);
    }

    double interceptAtSecondPoint() const { return to.y - slope * to.x; }
    double yAt(double x) const { return slope * x + interceptAtSecondPoint(); }
};

bool coincide(SwfPoint a, SwfPoint b) {
    return std::fabs(b.x - a.x) < kCoincident && std::fabs(b.y - a.y) < kCoincident;
}

bool intersect(const TangentLine& s, const TangentLine& e, SwfPoint& at) {
    if (s.degenerate || e.degenerate) return false;
    // Parallel lines have no single crossing. The flags are compared too, since a vertical line
    // carries slope 0 just as a horizontal one does.
    if (s.slope == e.slope && s.vertical == e.vertical) return false;
    if (s.vertical) {
        at = {s.to.x, e.yAt(s.to.x)};
        return true;
    }
    if (e.vertical) {
        at = {e.to.x, s.yAt(e.to.x)};
        return true;
    }
    const double bS = s.interceptAtSecondPoint();
    const double bE = e.interceptAtSecondPoint();
    // For y = x and y = 50 - x this gives (50 - 0) / (1 + 1) = 25.
    const double x = (bE - bS) / (s.slope - e.slope);
    at = {x, s.slope * x + bS};
    return true;
}

SwfPoint mid(SwfPoint a, SwfPoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

void approximate(const Cubic& c, double tolerance, int depth,
                 const std::function<void(const AcceptedPiece&)>& accept) {
    AcceptedPiece piece;
    piece.cubic = c;
    piece.depth = depth;
    if (!intersect(TangentLine(c.p0, c.p1), TangentLine(c.p2, c.p3), piece.control)) {
        // With no crossing, an inner point serves as control: p1, or p2 when p1 sits on p0.
        piece.control = coincide(c.p0, c.p1) ? c.p2 : c.p1;
    }
    // Quadratic midpoint (p0 + 2c + p3) / 4 minus cubic midpoint (p0 + 3p1 + 3p2 + p3) / 8. Points
    // (0,0), (0,50), (50,50), (50,0) have parallel tangents, so c = (0,50), ex = ey = -12.5 and
    // the error is about 17.7.
    const double ex = (c.p0.x + 4 * piece.control.x + c.p3.x - 3 * (c.p1.x + c.p2.x)) / 8;
    const double ey = (c.p0.y + 4 * piece.control.y + c.p3.y - 3 * (c.p1.y + c.p2.y)) / 8;
    piece.error = std::hypot(ex, ey);
    if (tolerance >= piece.error) {
        piece.straight = PointOnChord(piece.control, c.p0, c.p3);
        accept(piece);
        return;
    }
    if (depth >= kDeepestSplit) {
        piece.straight = true;
        accept(piece);
        return;
    }
    // De Casteljau halving; both halves share m, so they join without a gap.
    const SwfPoint p01 = mid(c.p0, c.p1), p12 = mid(c.p1, c.p2), p23 = mid(c.p2, c.p3);
    const SwfPoint p012 = mid(p01, p12), p123 = mid(p12, p23);
    const SwfPoint m = mid(p012, p123);
    approximate({c.p0, p01, p012, m}, tolerance, depth + 1, accept);
    approximate({m, p123, p23, c.p3}, tolerance, depth + 1, accept);
}

}  // namespace

double EffectiveTolerance(double tolerance) {
    // Written as a negation so that NaN, which fails the comparison, also takes the floor.
    if (!(tolerance >= kSmallestTolerance)) return kSmallestTolerance;
    return std::min(tolerance, kLargestTolerance);
}

bool PointOnChord(SwfPoint p, SwfPoint a, SwfPoint b) {
    const SwfPoint roundedA{RoundToTwips(a.x), RoundToTwips(a.y)};
    // With a equal to b, both products below would be 0 and accept points off the chord.
    if (roundedA == SwfPoint{RoundToTwips(b.x), RoundToTwips(b.y)}) {
        return SwfPoint{RoundToTwips(p.x), RoundToTwips(p.y)} == roundedA;
    }
    return (a.y - p.y) * (a.x - b.x) == (a.x - p.x) * (a.y - b.y);
}

void ApproximateCubic(const Cubic& cubic, double tolerance,
                      const std::function<void(const AcceptedPiece&)>& accept) {
    approximate(cubic, EffectiveTolerance(tolerance), 0, accept);
}

}  // namespace swf
