/*
 * Replays a path's flat entries as drawing commands on a callback, turning cubics into quadratics
 * when the options ask for it. Convert reads the operators and decides which subpaths to skip or
 * close, while Walk tracks the pen, the subpath's start and its segment counts, and issues the
 * commands. Curves go either to a splitter that works out the number of pieces beforehand or to
 * one that halves until each piece fits. Arithmetic is done in double and narrowed to float only
 * when a command is issued.
 */
#include "vividoc_yrf/PathConverter.h"

#include <algorithm>
#include <cmath>

namespace vividoc {
namespace {

enum : std::int32_t { kMove = 0, kLine = 1, kCurve = 2, kClose = 3 };

// Bounds on the work one cubic may cost: a tolerance of 0, or coordinates
// that are not finite, would otherwise ask for endless pieces or halvings.
constexpr std::int64_t kMostFixedPieces = 1024;
// Twelve halvings limit one cubic to 4096 pieces.
constexpr int kDeepestHalving = 12;

PathPoint pointAt(const float* points, std::int32_t index) {
    return {points[2 * index], points[2 * index + 1]};
}

PathPoint operator+(PathPoint a, PathPoint b) { return {a.x + b.x, a.y + b.y}; }
PathPoint operator*(double k, PathPoint a) { return {k * a.x, k * a.y}; }
double distance(PathPoint a, PathPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool finite(PathPoint a) { return std::isfinite(a.x) && std::isfinite(a.y); }

// A cubic with a point that is not finite has no shape to follow: its end is
// reached by a line.
bool lineForUnshapedCubic(PathPoint p0, PathPoint p1, PathPoint p2, PathPoint p3,
                          PathConverter::PathCallback& callback) {
    // Finite points can still lie so far apart that a difference overflows, as with 1e308 and
    // -1e308, so the differences are tested as well.
    if (finite(p0) && finite(p1) && finite(p2) && finite(p3) &&
        std::isfinite(std::fabs(p0.x - p3.x) + std::fabs(p1.x - p2.x) + std::fabs(p0.y - p3.y) + std::fabs(p1.y - p2.y)))
        return false;
    callback.LineTo(float(p3.x), float(p3.y));
    return true;
}

void quadTo(PathConverter::PathCallback& callback, PathPoint control, PathPoint end) {
    callback.QuadTo(float(control.x), float(control.y), float(end.x), float(end.y));
}

// The quadratic whose midpoint and ends match the cubic's best.
PathPoint quadraticControl(PathPoint p0, PathPoint p1, PathPoint p2, PathPoint p3) {
    // Each inner point gives its own estimate of the control, (3 p1 - p0) / 2 and (3 p2 - p3) / 2,
    // and this is their average. When the cubic is really a quadratic the result is exact: the
    // coordinates 0, 2, 4, 6 give 0.75 * 6 - 0.25 * 6 = 3.
    return 0.75 * (p1 + p2) + -0.25 * (p0 + p3);
}

PathPoint bezier(PathPoint p0, PathPoint p1, PathPoint p2, PathPoint p3, double t) {
    const double u = 1 - t;
    return (u * u * u) * p0 + (3 * u * u * t) * p1 + (3 * u * t * t) * p2 + (t * t * t) * p3;
}

// The piece of the cubic between t0 and t1 as its own four Bézier points.
void cubicPiece(const PathPoint p[4], double t0, double t1, PathPoint out[4]) {
    const auto derivative = [&](double t) {
        const double u = 1 - t;
        return (3 * u * u) * (p[1] + -1.0 * p[0]) + (6 * u * t) * (p[2] + -1.0 * p[1]) +
               (3 * t * t) * (p[3] + -1.0 * p[2]);
    };
    // An inner Bézier point lies a third of the end's derivative away from that end, with the
    // derivative scaled by the piece's share of the parameter range. Over the full range, 0 to 1,
    // this gives back the original p1 and p2.
    const double span = t1 - t0;
    out[0] = bezier(p[0], p[1], p[2], p[3], t0);
    out[3] = bezier(p[0], p[1], p[2], p[3], t1);
    out[1] = out[0] + (span / 3) * derivative(t0);
    out[2] = out[3] + (-span / 3) * derivative(t1);
}

// An endless line through from. The slope means something only when vertical is false, so vertical
// has to be tested first.
struct TangentLine {
    bool degenerate = false;
    bool vertical = false;
    double slope = 0;
    PathPoint from;
};

bool within(PathPoint a, PathPoint b, float limit) {
    return std::fabs(float(a.x) - float(b.x)) <= limit && std::fabs(float(a.y) - float(b.y)) <= limit;
}

TangentLine tangent(PathPoint a, PathPoint b) {
    TangentLine line;
    line.from = a;
    // Degenerate allows a small tolerance, whereas vertical below needs exactly equal x, which is
    // just what keeps the slope's division from dividing by zero.
    line.degenerate = within(a, b, 1e-4f);
    line.vertical = a.x == b.x;
    if (!line.vertical) line.slope = (b.y - a.y) / (b.x - a.x);
    return line;
}

// Finds where the two endless lines meet, which may be outside the segments they were made from.
// Parallel lines are refused first, so the last branch never divides by a zero difference of
// slopes. On false, at is unchanged and the caller must choose a point.
bool intersect(const TangentLine& l1, const TangentLine& l2, PathPoint& at) {
    if (l1.degenerate || l2.degenerate) return false;
    if (l1.vertical == l2.vertical && (l1.vertical || l1.slope == l2.slope)) return false;
    if (l1.vertical) {
        at = {l1.from.x, l2.from.y + l2.slope * (l1.from.x - l2.from.x)};
    } else if (l2.vertical) {
        at = {l2.from.x, l1.from.y + l1.slope * (l2.from.x - l1.from.x)};
    } else {
        const double x = (l2.from.y - l1.from.y + l1.slope * l1.from.x - l2.slope * l2.from.x) / (l1.slope - l2.slope);
        at = {x, l1.from.y + l1.slope * (x - l1.from.x)};
    }
    return true;
}

bool slanted(const TangentLine& line) { return !line.degenerate && !line.vertical && line.slope != 0; }

void adaptive(PathPoint p0, PathPoint p1, PathPoint p2, PathPoint p3, double tolerance,
              PathConverter::PathCallback& callback, int depth) {
    // When the control polygon is hardly longer than the chord, the piece is flat and one line
    // will do. Points at x = 0, 1, 2, 3 on one level give 3 - 3 = 0.
    if (std::fabs(distance(p0, p1) + distance(p1, p2) + distance(p2, p3) - distance(p0, p3)) < 0.01) {
        callback.LineTo(float(p3.x), float(p3.y));
        return;
    }
    const TangentLine l1 = tangent(p0, p1);
    const TangentLine l2 = tangent(p2, p3);
    PathPoint control;
    // Without a crossing an inner point serves as control: p1, or p2 when p1 practically coincides
    // with p0 and so gives no direction.
    if (!intersect(l1, l2, control)) control = within(p0, p1, 1e-4f) ? p2 : p1;
    const PathPoint cubicMiddle = 0.125 * (p0 + 3.0 * p1 + 3.0 * p2 + p3);
    const PathPoint quadraticMiddle = 0.25 * (p0 + 2.0 * control + p3);
    // A close midpoint is not enough: at least one end tangent must be slanted. A quarter circle
    // with one vertical and one horizontal end is therefore halved at least once, and its halves
    // meet at a slanted tangent. The depth limit accepts a piece whatever its error, which ends
    // the recursion.
    if (((slanted(l1) || slanted(l2)) && distance(cubicMiddle, quadraticMiddle) <= tolerance) ||
        depth >= kDeepestHalving) {
        quadTo(callback, control, p3);
        return;
    }
    // Halves the cubic by repeated midpoints; middle lies on the curve and is shared by both
    // halves.
    const PathPoint a = 0.5 * (p0 + p1), b = 0.5 * (p1 + p2), c = 0.5 * (p2 + p3);
    const PathPoint ab = 0.5 * (a + b), bc = 0.5 * (b + c);
    const PathPoint middle = 0.5 * (ab + bc);
    // The first half must be sent before the second, because each command starts where the
    // previous one ended.
    adaptive(p0, a, ab, middle, tolerance, callback, depth + 1);
    adaptive(middle, bc, c, p3, tolerance, callback, depth + 1);
}

// One walk of the entries; the subpath state the rules look at.
class Walk {
public:
    // The tolerance in the options applies only to closed output; otherwise 1.0 is used. The
    // callback and options are kept by reference and must outlive the walk.
    Walk(PathConverter::PathCallback& callback, const PathDataOptions& options, bool closed)
        : callback_(callback), options_(options), closed_(closed),
          tolerance_(closed ? options.tolerance : 1.0) {}

    // Closing a single line would only retrace it, so at least two lines or one curve are
    // required.
    bool worthClosing() const { return lines_ > 1 || curves_ > 0; }

    // Leaves the counts as they are. The caller must reset them or start a new subpath, or else
    // the same subpath could be closed again.
    void finish() {
        if (options_.closeWithLine && (current_.x != start_.x || current_.y != start_.y))
            callback_.LineTo(float(start_.x), float(start_.y));
        callback_.ClosePath();
        current_ = start_;
    }
    void resetCounts() { lines_ = curves_ = 0; }

    void move(PathPoint point) {
        callback_.MoveTo(float(point.x), float(point.y));
        current_ = start_ = point;
        resetCounts();
    }

    void line(PathPoint point) {
        const bool same = point.x == current_.x && point.y == current_.y;
        const bool atStart = current_.x == start_.x && current_.y == start_.y;
        // A repeated point is dropped and not counted, except while the pen is at the subpath's
        // start, so a subpath of no length keeps its line.
        if (same && !atStart) return;
        callback_.LineTo(float(point.x), float(point.y));
        current_ = point;
        ++lines_;
    }

    // The splitters take the pen position as the cubic's first point, so current_ may move only
    // after they have run.
    void curve(PathPoint p1, PathPoint p2, PathPoint p3) {
        if (!options_.curvesAsQuadratics)
            callback_.CurveTo(float(p1.x), float(p1.y), float(p2.x), float(p2.y), float(p3.x), float(p3.y));
        else if (options_.adaptiveCurveSplitting)
            CubicToQuadraticsAdaptive(current_, p1, p2, p3, tolerance_, callback_);
        else
            CubicToQuadraticsFixed(current_, p1, p2, p3, tolerance_, callback_);
        current_ = p3;
        ++curves_;
    }

private:
    PathConverter::PathCallback& callback_;
    const PathDataOptions& options_;
    bool closed_;
    double tolerance_;
    PathPoint current_, start_;
    int lines_ = 0, curves_ = 0;
};

}  // namespace

void CubicToQuadraticsFixed(PathPoint p0, PathPoint p1, PathPoint p2, PathPoint p3, double tolerance,
                            PathConverter::PathCallback& callback) {
    if (lineForUnshapedCubic(p0, p1, p2, p3, callback)) return;
    // This combination of the points is zero when the cubic is really a quadratic, and the number
    // of pieces grows with its cube root. With m = 200 and a tolerance of 1, the root of 870.98 is
    // about 9.55, a quarter of that is 2.39, and the result is 3 pieces.
    const double m = std::max(std::fabs(p0.x - 3 * p1.x + 3 * p2.x - p3.x), std::fabs(p0.y - 3 * p1.y + 3 * p2.y - p3.y));
    const double pieces = std::floor(std::pow(m * 4.3549 / tolerance, 1.0 / 3.0) * 0.25) + 1;
    // A tolerance of 0 gives infinity, hence the most pieces, or NaN when m is 0 too, hence one.
    // Both cases are settled before the conversion to an integer, which could not represent them.
    const std::int64_t k = std::isnan(pieces)       ? 1
                           : pieces >= kMostFixedPieces ? kMostFixedPieces
                                                        : std::int64_t(std::max(pieces, 1.0));
    if (k <= 1) {
        quadTo(callback, quadraticControl(p0, p1, p2, p3), p3);
        return;
    }
    const PathPoint cubic[4] = {p0, p1, p2, p3};
    for (std::int64_t j = 1; j <= k; ++j) {
        PathPoint piece[4];
        // Each piece starts at the same parameter at which the previous one ended, so the pieces
        // join without gaps.
        cubicPiece(cubic, double(j - 1) / double(k), double(j) / double(k), piece);
        quadTo(callback, quadraticControl(piece[0], piece[1], piece[2], piece[3]), piece[3]);
    }
}

void CubicToQuadraticsAdaptive(PathPoint p0, PathPoint p1, PathPoint p2, PathPoint p3, double tolerance,
                               PathConverter::PathCallback& callback) {
    if (lineForUnshapedCubic(p0, p1, p2, p3, callback)) return;
    adaptive(p0, p1, p2, p3, tolerance, callback, 0);
}

// Returns false for missing arrays, an unknown operator or a curve cut short. Commands issued
// before the fault was met have already reached the callback, so on false the caller should drop
// what it collected. A count of 0 succeeds and draws nothing.
bool PathConverter::Convert(std::int32_t count, const float* points, const std::int32_t* operators,
                            PathCallback& callback, const PathDataOptions& options, bool closed) {
    if (count > 0 && (!points || !operators)) return false;
    Walk walk(callback, options, closed);
    // Gives -1 beyond the end, so looking ahead never reads outside the array.
    const auto operatorAt = [&](std::int32_t at) { return at < count ? operators[at] : -1; };
    for (std::int32_t at = 0; at < count; ++at) {
        switch (operators[at]) {
        case kMove: {
            // Closes the previous subpath if it had no close operator of its own. After a close
            // operator the counts are zero, so it is not closed twice.
            if (closed && at > 0 && walk.worthClosing()) walk.finish();
            const std::int32_t next = operatorAt(at + 1);
            const std::int32_t afterNext = operatorAt(at + 2);
            // A move with nothing to draw is skipped. For closed output that includes a move with
            // a single line, which encloses no area; open output keeps that line.
            const bool degenerate =
                at + 1 >= count || next == kMove || next == kClose ||
                (closed && next == kLine && (afterNext == -1 || afterNext == kMove || afterNext == kClose));
            if (degenerate) {
                // Cleared so that the check after the loop does not close a subpath that was never
                // begun. The loop then stops on the entry before the next move, which the outer
                // loop reaches by its own increment.
                walk.resetCounts();
                while (at + 1 < count && operators[at + 1] != kMove) ++at;
                break;
            }
            walk.move(pointAt(points, at));
            break;
        }
        case kLine:
            walk.line(pointAt(points, at));
            break;
        case kCurve:
            if (at + 2 >= count) return false;
            walk.curve(pointAt(points, at), pointAt(points, at + 1), pointAt(points, at + 2));
            at += 2;
            break;
        case kClose:
            // An explicit close is honoured for open output too, provided that the subpath has
            // enough segments.
            if (walk.worthClosing()) walk.finish();
            walk.resetCounts();
            break;
        default:
            return false;
        }
    }
    // The last subpath has no following move to close it, so that is done here unless the data
    // ended with a close.
    if (closed && count > 0 && operators[count - 1] != kClose && walk.worthClosing()) walk.finish();
    return true;
}

}  // namespace vividoc
