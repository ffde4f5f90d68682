#pragma once

#include "swf/SwfSegment.h"

#include <functional>

namespace swf {

struct Cubic {
    SwfPoint p0, p1, p2, p3;
};

// One piece of a cubic that the approximation accepted: the quadratic (p0, control, p3) of its
// sub-cubic, or a straight line to p3 when `straight` is set.
struct AcceptedPiece {
    Cubic cubic;
    SwfPoint control;
    double error = 0;  // distance between the midpoints of the quadratic and of the cubic
    bool straight = false;
    int depth = 0;  // halvings that led to the piece
};

// A tolerance at or below zero, or NaN, would split for ever; tolerances below this floor are
// raised to it. A tenth of a twip is already finer than the whole twips the pieces are written in.
constexpr double kSmallestTolerance = 0.1;
// A huge tolerance would accept control points far off the curve, whose edges no record holds.
constexpr double kLargestTolerance = 65535;
// Past this many halvings a piece is accepted as a straight line: at most 2^16 pieces a cubic,
// and a recursion no deeper than this.
constexpr int kDeepestSplit = 16;

// The tolerance the approximation works with.
double EffectiveTolerance(double tolerance);

// Whether p lies on the chord from a to b: when a and b round to one whole-twip point, p must
// round to it too; otherwise p must be exactly collinear with them.
bool PointOnChord(SwfPoint p, SwfPoint a, SwfPoint b);

// Splits the cubic at t = 0.5 until the quadratic through the intersection of each piece's end
// tangents is within the tolerance of it at the midpoint, and hands each accepted piece to
// `accept` in curve order.
void ApproximateCubic(const Cubic& cubic, double tolerance,
                      const std::function<void(const AcceptedPiece&)>& accept);

}  // namespace swf
