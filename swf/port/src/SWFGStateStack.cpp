/*
 * Holds the stack of graphics states and builds the current path, clip, paints and dash in the top
 * one. The way to the page is split in two: points go through the user matrix as they are added,
 * while the base matrix is left for whoever reads the path. Stored points and the line width
 * therefore lie between the two matrices. Concat keeps the user matrix conformal by moving
 * whatever would distort it into the base, and then rewrites points and width to match.
 */
#include "vantryport/SWFGStateStack.h"

#include "ClipShortcut.h"
#include "kivhandles/HostOperations.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace vantry {
namespace {

// The largest offset on either axis that concat moves into the user matrix when it splits a
// matrix.
constexpr float kOffsetSplitLimit = 16000;
constexpr double kRadiansPerDegree = 0.017453292519943295;

// The length that (1, 0) is mapped to, so {3, 4, -4, 3, 0, 0} gives 5. For a conformal matrix that
// is the factor in all directions, which lets one number scale a line width.
float scaleOf(const KIVMatrix& m) { return std::sqrt(m.a * m.a + m.b * m.b); }

bool samePoint(float x0, float y0, float x1, float y1) { return x0 == x1 && y0 == y1; }

// Whether the control point lies on the chord from the last point L to the end E.
bool onChord(float lx, float ly, float cx, float cy, float ex, float ey) {
    // With both ends on one point there is no direction to compare, so a loop that leaves the
    // point and returns stays a curve.
    if (samePoint(ex, ey, lx, ly)) return samePoint(cx, cy, lx, ly);
    // Slopes compared by cross-multiplying, so a vertical chord divides by nothing. L (0, 0), C
    // (1, 1), E (3, 3) gives 3 == 3.
    return (ly - cy) * (lx - ex) == (lx - cx) * (ly - ey);
}

}  // namespace

SWFGStateStack::SWFGStateStack() { states_.push_back(std::make_unique<SWFGState>()); }

// The copy is finished before the vector grows. States sit behind pointers, so a reference to one
// survives later saves.
void SWFGStateStack::GSave() { states_.push_back(std::make_unique<SWFGState>(current())); }

void SWFGStateStack::GRestore() {
    // The bottom state stays whatever the number of restores, because current() needs one to
    // return.
    if (states_.size() > 1) states_.pop_back();
}

KIVMatrix SWFGStateStack::GetMatrix() const {
    return Concatenated(current().userMatrix, current().baseMatrix);
}

void SWFGStateStack::SetMatrix(const KIVMatrix& m) {
    SWFGState& s = current();
    // Stored points are not moved here, unlike in concat: the new matrices replace the old mapping
    // instead of adding to it.
    if (IsConformal(m)) {
        s.baseMatrix = kIdentityMatrix;
        s.userMatrix = m;
        s.lineWidth *= scaleOf(m);
        return;
    }
    s.baseMatrix = m;
    s.userMatrix = kIdentityMatrix;
}

void SWFGStateStack::SetMatrices(const KIVMatrix& base, const KIVMatrix& user) {
    current().baseMatrix = base;
    current().userMatrix = user;
}

void SWFGStateStack::Translate(float tx, float ty) {
    // The offset goes in front of the user matrix and leaves its linear part alone, so it needs
    // neither the conformal check nor a new line width.
    current().userMatrix = Concatenated({1, 0, 0, 1, tx, ty}, current().userMatrix);
}

// Unequal factors can break conformity, hence the way through Concat.
void SWFGStateStack::Scale(float sx, float sy) { Concat({sx, 0, 0, sy, 0, 0}); }

void SWFGStateStack::Rotate(float degrees) {
    const double r = degrees * kRadiansPerDegree;
    const float cosine = static_cast<float>(std::cos(r));
    const float sine = static_cast<float>(std::sin(r));
    // A rotation keeps lengths and conformity, so it too skips the check. At 90 degrees (1, 0)
    // goes to (0, 1).
    current().userMatrix = Concatenated({cosine, sine, -sine, cosine, 0, 0}, current().userMatrix);
}

void SWFGStateStack::Concat(const KIVMatrix& t) { concat(t, true); }

// The points of the path do not move when the user matrix takes the new
// part: they already lie after it, and so does the last point.
void SWFGStateStack::concat(const KIVMatrix& t, bool splitAllowed) {
    SWFGState& s = current();
    const KIVMatrix product = Concatenated(t, s.userMatrix);
    if (IsConformal(product)) {
        s.userMatrix = product;
        s.lineWidth *= scaleOf(t);
        return;
    }
    if (splitAllowed && (t.tx != 0 || t.ty != 0)) {
        const KIVMatrix linear{t.a, t.b, t.c, t.d, 0, 0};
        float u = t.tx, v = t.ty;
        // The offset is carried back through the linear part so that it can be applied before it:
        // {2, 0, 0, 1, 10, 5} becomes a shift by (5, 5) followed by the scale (2, 1).
        MapPoint(Inverted(linear), u, v);
        // Written as a negated "within the limit" so that NaN, which fails both comparisons, also
        // takes the unsplit way.
        if (!(std::fabs(u) <= kOffsetSplitLimit && std::fabs(v) <= kOffsetSplitLimit)) {
            concat(t, false);
            return;
        }
        // The linear part must go in first, since Translate then puts its shift in front of it.
        // With no offset left, this call cannot split again.
        concat(linear, true);
        Translate(u, v);
        return;
    }
    fold(t);
}

// Moves T and the old user matrix into the base and leaves a uniform scale k as the user matrix.
// With both matrices the identity, T = {2, 0, 0, 1, 0, 0} gives k = 2, base {1, 0, 0, 0.5, 0, 0}
// and user scale 2; a stored (10, 10) becomes (10, 20), which the new base still puts at (10, 10).
void SWFGStateStack::fold(const KIVMatrix& t) {
    SWFGState& s = current();
    const KIVMatrix inverseUser = Inverted(s.userMatrix);
    // The width leaves the old user scale here and takes on k at the end: width 2 under a user
    // scale of 2 becomes 1, then k.
    s.lineWidth *= scaleOf(inverseUser);
    KIVMatrix base = Concatenated(t, Concatenated(s.userMatrix, s.baseMatrix));
    // A base matrix whose linear part vanished cannot be normalised; it stays
    // as it is under an identity user matrix.
    const float k = std::max({std::fabs(base.a), std::fabs(base.b), std::fabs(base.c), std::fabs(base.d)});
    const bool normalise = k > 0 && std::isfinite(k);
    if (normalise) {
        base.a /= k;
        base.b /= k;
        base.c /= k;
        base.d /= k;
    }
    // A stored point keeps its page position: back before the user matrix,
    // before T, then into the space of the normalised base.
    KIVMatrix toNewSpace = Concatenated(inverseUser, Inverted(t));
    if (normalise) toNewSpace = Concatenated(toNewSpace, {k, 0, 0, k, 0, 0});
    if (!s.path.empty()) {
        std::vector<float> points(s.path.points(), s.path.points() + 2 * s.path.count());
        // The index of the last move goes to Assign along with the points; it stays -1 if the path
        // has none.
        KIVInt32 subpathStart = -1;
        for (KIVInt32 i = 0; i < s.path.count(); ++i) {
            MapPoint(toNewSpace, points[2 * i], points[2 * i + 1]);
            if (s.path.ops()[i] == PathSegmentBuffer::kMove) subpathStart = i;
        }
        std::vector<KIVInt32> ops(s.path.ops(), s.path.ops() + s.path.count());
        s.path.Assign(s.path.count(), points.data(), ops.data(), subpathStart);
    }
    MapPoint(toNewSpace, s.lastX, s.lastY);
    s.baseMatrix = base;
    s.userMatrix = normalise ? KIVMatrix{k, 0, 0, k, 0, 0} : kIdentityMatrix;
    if (normalise) s.lineWidth *= k;
}

void SWFGStateStack::NewPath() {
    SWFGState& s = current();
    s.path.Reset(s.path.capacity());
    // The last point is not cleared; a zero count is what stops MoveTo and LineTo from taking a
    // match with it for a repeat.
    s.segmentCount = 0;
    s.zeroLengthAfterMoveTo = false;
    s.endsWithCurve = false;
    s.curveBeforeMove = false;
}

void SWFGStateStack::requirePoint(const SWFGState& state) {
    if (state.path.empty()) KIV_T_MT::ThrowKIVErrorMessage("no current point");
}

void SWFGStateStack::MoveTo(float x, float y) {
    SWFGState& s = current();
    MapPoint(s.userMatrix, x, y);
    // A second move to the same spot adds nothing and is dropped.
    if (samePoint(x, y, s.lastX, s.lastY) && s.segmentCount != 0 && s.afterMoveTo) return;
    s.path.MoveTo(x, y);
    s.lastX = x;
    s.lastY = y;
    s.afterMoveTo = true;
    if (s.endsWithCurve) s.curveBeforeMove = true;
    ++s.segmentCount;
}

void SWFGStateStack::LineTo(float x, float y) {
    SWFGState& s = current();
    MapPoint(s.userMatrix, x, y);
    if (samePoint(x, y, s.lastX, s.lastY)) {
        // A line of no length is dropped after another segment but kept right after a move, where
        // it is flagged: move (5, 5), line (5, 5), line (5, 5) stores one line.
        if (s.segmentCount != 0 && !s.afterMoveTo) return;
        if (s.afterMoveTo) s.zeroLengthAfterMoveTo = true;
    }
    appendLine(x, y);
    s.endsWithCurve = false;
}

void SWFGStateStack::appendLine(float x, float y) {
    SWFGState& s = current();
    requirePoint(s);
    s.path.LineTo(x, y);
    ++s.segmentCount;
    s.lastX = x;
    s.lastY = y;
    s.afterMoveTo = false;
}

void SWFGStateStack::appendCurve(float x1, float y1, float x2, float y2, float x3, float y3,
                                 bool controlsOnChord) {
    SWFGState& s = current();
    if (controlsOnChord) {
        if (samePoint(x3, y3, s.lastX, s.lastY) && s.segmentCount != 0 && !s.afterMoveTo) return;
        appendLine(x3, y3);
    } else {
        requirePoint(s);
        s.path.CurveTo(x1, y1, x2, y2, x3, y3);
        ++s.segmentCount;
        s.lastX = x3;
        s.lastY = y3;
        s.afterMoveTo = false;
    }
    // A curve flattened to a line still counts as a curve here.
    s.endsWithCurve = true;
}

void SWFGStateStack::CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) {
    SWFGState& s = current();
    MapPoint(s.userMatrix, x1, y1);
    MapPoint(s.userMatrix, x2, y2);
    MapPoint(s.userMatrix, x3, y3);
    const bool flat = onChord(s.lastX, s.lastY, x1, y1, x3, y3) && onChord(s.lastX, s.lastY, x2, y2, x3, y3);
    appendCurve(x1, y1, x2, y2, x3, y3, flat);
}

void SWFGStateStack::CurveToV(float x2, float y2, float x3, float y3) {
    SWFGState& s = current();
    MapPoint(s.userMatrix, x2, y2);
    MapPoint(s.userMatrix, x3, y3);
    const bool flat = onChord(s.lastX, s.lastY, x2, y2, x3, y3);
    if (flat) return appendCurve(0, 0, x2, y2, x3, y3, true);
    // Must come before the lookup below, which would read index -1 in an empty path.
    requirePoint(s);
    const KIVInt32 last = s.path.count() - 1;
    appendCurve(s.path.points()[2 * last], s.path.points()[2 * last + 1], x2, y2, x3, y3, false);
    s.noCurveToV = false;
}

void SWFGStateStack::ClosePath() {
    SWFGState& s = current();
    s.path.ClosePath();
    s.segmentCount = 0;
    s.endsWithCurve = false;
}

// The points come out before the base matrix; callers that need page coordinates apply it
// themselves.
KIV_T_MT::CROVPath SWFGStateStack::GetHostPath(bool evenOdd) const {
    const PathSegmentBuffer& path = current().path;
    return KIV_T_MT::CROVPath(KIV_T_MT::CROVPath::adopt(
        KIV_T_MT::NewROVPathFromPoints(path.count(), path.points(), path.ops(), evenOdd, 0)));
}

void SWFGStateStack::SetColorServer(KIVContainer paint, const KIVMatrix* matrix, KIVInt32 flags) {
    SWFGState& s = current();
    s.colorPaint = KIV_T_MT::CROVPaint(paint);
    s.colorPaintMatrix = matrix ? *matrix : kIdentityMatrix;
    // Both matrices are kept as they were when the paint was set, so later changes to the state's
    // matrices do not alter this record.
    s.colorMatrices[0] = s.baseMatrix;
    s.colorMatrices[1] = s.userMatrix;
    s.colorFlags = static_cast<uint16_t>(flags & 1);
}

void SWFGStateStack::SetAlphaServer(KIVContainer paint, const KIVMatrix* matrix, KIVInt32 flags) {
    SWFGState& s = current();
    s.alphaPaint = KIV_T_MT::CROVPaint(paint);
    s.alphaPaintMatrix = matrix ? *matrix : kIdentityMatrix;
    s.alphaFlags = static_cast<uint16_t>(flags & 1);
}

void SWFGStateStack::SetClip(KIV_T_MT::CROVPath path) {
    if (!path) return;
    SWFGState& s = current();
    if (!s.clip) {
        s.clip = std::move(path);
        return;
    }
    // When the old clip would cut nothing from the new path, the path itself is the intersection
    // and Intersect is spared.
    const bool held = CutLeavesPath(s.clip.GetPathData(), path.GetPathData(), true);
    s.clip = (held ? path : s.clip.Intersect(path)).Optimize();
}

// A count the host cannot mean (negative, or more lengths than memory holds)
// leaves the line solid rather than reading past the lengths given.
void SWFGStateStack::SetLineDash(float phase, KIVInt32 count, const float* lengths) {
    SWFGState& s = current();
    // Keeps the byte size within 32 bits: 268435455 lengths of 4 bytes are 1073741820.
    constexpr KIVInt32 kMostLengths = std::numeric_limits<KIVInt32>::max() / 8;
    if (count < 0 || count > kMostLengths || (count > 0 && lengths == nullptr)) count = 0;
    // Filled apart and stored at the end, so an allocation that throws leaves the old phase, count
    // and lengths matching.
    KIV_T_MT::KIVSharedBufferRef dash;
    dash.Allocate(static_cast<KIVUInt32>(count) * sizeof(float));
    if (count > 0) std::memcpy(dash.data(), lengths, size_t(count) * sizeof(float));
    s.dashPhase = phase;
    s.dashCount = count;
    s.dash = dash;
}

}  // namespace vantry
