/*
 * Measures and outlines font engine text lists by walking them text by text through the host's
 * function tables. The matrix and bounds functions combine one value per text and pass over texts
 * whose table is missing. TextListToPath collects all outlines in one segment buffer and builds a
 * single path from it at the end. Host errors go through Check and are raised, except where a
 * path's state is read.
 */
#include "vividoc_helpers/TextListGeometry.h"

#include "kiv/kiv_fz.h"
#include "kiv/kiv_rov.h"
#include "vividoc/HostObjects.h"
#include "vividoc_helpers/Matrices.h"
#include "vividoc_helpers/NumericHelpers.h"
#include "vividoc_helpers/RectUnion.h"

#include <climits>

namespace vividoc {
namespace {

// The font engine writes outlines at this many units per point, so small
// sizes keep their precision.
constexpr float kOutlineScale = 2048.0f;
constexpr KIVInt32 kOutlineFlags = 4;
constexpr KIVInt32 kSharedPathCapacity = 1024;
constexpr float kPathFlatness = 2.0f;

void Check(KIVErr error) {
    if (error) KIV_NT_NMT::RaiseKIVError(error);
}

KIVInt32 TextCount(const CFZTextList& list) {
    KIVInt32 count = 0;
    Check(list.proc<kivclient::FZTextListRows::GetNumText>()(list.get(), &count));
    return count;
}

// A text of the list, with a reference of its own; empty when its table is missing.
CFZText NthText(const CFZTextList& list, KIVInt32 index) {
    KIVContainer text = nullptr;
    Check(list.proc<kivclient::FZTextListRows::GetNthText>()(list.get(), index, &text));
    return CFZText(text);
}

KIVMatrix CharMatrix(const CFZText& text) {
    KIVMatrix matrix{1, 0, 0, 1, 0, 0};
    Check(text.proc<kivclient::FZTextRows::GetCharMatrix>()(text.get(), &matrix));
    return matrix;
}

IntegerBounds TextBounds(const CFZText& text, const KIVMatrix* matrix) {
    KIVInt32 box[4] = {};
    Check(text.proc<kivclient::FZTextRows::GetBoundingBox>()(text.get(), matrix, box));
    return {box[0], box[1], box[2], box[3]};
}

// Points are row vectors: x takes a and c, y takes b and d, then the translation is added.
void Map(const KIVMatrix& t, const float* point, float& x, float& y) {
    x = t.a * point[0] + t.c * point[1] + t.tx;
    y = t.b * point[0] + t.d * point[1] + t.ty;
}

// One text's outlines through a fresh shared path; false when the path cannot
// be made or read.
bool AppendTextOutline(const CFZText& text, const KIVMatrix& t, PathSegmentBuffer& buffer) {
    if (text.empty()) return false;
    auto* shared = GetHostTable<kivclient::ROVSharedBezierPathRows>();
    if (shared == nullptr) return false;
    KIVContainer made = nullptr;
    Check(shared->proc<kivclient::ROVSharedBezierPathRows::NewPath>()(&made, kSharedPathCapacity));
    const CROVSharedBezierPath path(made, true);
    if (path.empty()) return false;
    // Only the scale is asked of the engine here; the caller's matrix is already part of t, so it
    // must not be applied in this request as well.
    const KIVMatrix request{kOutlineScale, 0, 0, kOutlineScale, 0, 0};
    // The widest box the integers allow, so that no outline is clipped.
    const KIVInt32 clip[4] = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    Check(text.proc<kivclient::FZTextRows::GetOutlines>()(text.get(), &request, clip, kOutlineFlags,
                                                          path.get()));
    KIVInt32 count = 0;
    const KIVInt32* ops = nullptr;
    const float* points = nullptr;
    // An error from reading the state makes the result false instead of being raised as the calls
    // above do.
    if (path.proc<kivclient::ROVSharedBezierPathRows::GetState>()(path.get(), &count, &ops, &points) !=
        nullptr)
        return false;
    // Null arrays are accepted with a count of zero: a text without outline points appends nothing
    // and still succeeds.
    if (count > 0 && (ops == nullptr || points == nullptr)) return false;
    return AppendOutline(buffer, count, ops, points, t);
}

}  // namespace

KIVMatrix GetFZTextListMatrix(const CFZTextList& list) {
    const KIVInt32 count = TextCount(list);
    if (count == 1) {
        const CFZText text = NthText(list, 0);
        // A single text without a table falls through to the loop, which skips it and leaves the
        // scale at 0.
        if (!text.empty()) return CharMatrix(text);
    }
    // Grows to the largest scale found: texts scaled (2, 3) and (1, 5) give 5 on both axes. With
    // no usable text it stays 0 and the matrix returned is all zero.
    double scale = 0;
    for (KIVInt32 i = 0; i < count; ++i) {
        const CFZText text = NthText(list, i);
        if (text.empty()) continue;
        double sx = 0, sy = 0;
        MatrixAbsScales(CharMatrix(text), sx, sy);
        for (double s : {sx, sy})
            if (GreaterThanWithEpsilon(s, scale)) scale = s;
    }
    const float s = static_cast<float>(scale);
    return {s, 0, 0, s, 0, 0};
}

IntegerBounds GetFZTextListBounds(const CFZTextList& list, const KIVMatrix* matrix) {
    IntegerBounds bounds{};
    // The first text replaces the zero box instead of being united with it. Otherwise a text
    // spanning 100 to 200 would come out as 0 to 200.
    bool first = true;
    const KIVInt32 count = TextCount(list);
    for (KIVInt32 i = 0; i < count; ++i) {
        const CFZText text = NthText(list, i);
        if (text.empty()) continue;
        const IntegerBounds b = TextBounds(text, matrix);
        if (first) {
            bounds = b;
            first = false;
            continue;
        }
        UniteRect(bounds, b);
    }
    return bounds;
}

bool AppendOutline(PathSegmentBuffer& buffer, KIVInt32 count, const KIVInt32* ops, const float* points,
                   const KIVMatrix& t) {
    // Operators and points run in parallel: operator i owns the floats at 2i and 2i + 1, so a
    // close takes up a point's place too although its coordinates are not read.
    for (KIVInt32 i = 0; i < count; ++i) {
        float x = 0, y = 0;
        switch (ops[i]) {
        case kROVPathMove:
            Map(t, points + 2 * i, x, y);
            buffer.MoveTo(x, y);
            break;
        case kROVPathLine:
            Map(t, points + 2 * i, x, y);
            buffer.LineTo(x, y);
            break;
        case kROVPathCurve: {
            // A curve needs points i, i + 1 and i + 2. With a count of 4, one starting at 1 fits
            // and one starting at 2 is refused before anything is read past the end.
            if (i + 2 >= count) return false;
            float x1, y1, x2, y2;
            Map(t, points + 2 * i, x1, y1);
            Map(t, points + 2 * i + 2, x2, y2);
            Map(t, points + 2 * i + 4, x, y);
            buffer.CurveTo(x1, y1, x2, y2, x, y);
            // Together with the loop's own step this moves on by three, so the operators stored
            // beside the curve's other two points are not looked at.
            i += 2;
            break;
        }
        case kROVPathClose:
            buffer.ClosePath();
            break;
        default:
            return false;
        }
    }
    return true;
}

bool TextListToPath(const CFZTextList& list, const KIVMatrix* matrix, bool evenOdd, CROVPath& path) {
    PathSegmentBuffer buffer;
    const KIVMatrix request{kOutlineScale, 0, 0, kOutlineScale, 0, 0};
    KIVMatrix t;
    // Undoes the request's scale: an outline coordinate of 4096 comes back as 2.
    InvertMatrix(t, request);
    if (matrix != nullptr) {
        // Copied because t is about to be the output as well as the source. The scale back comes
        // first, so the caller's matrix works on unscaled coordinates.
        const KIVMatrix back = t;
        ConcatMatrix(t, back, *matrix);
    }
    const KIVInt32 count = TextCount(list);
    // A text without a table fails the whole list here, where the matrix and bounds functions skip
    // it. The caller's path is assigned only after the loop, so this return leaves it as it was.
    for (KIVInt32 i = 0; i < count; ++i)
        if (!AppendTextOutline(NthText(list, i), t, buffer)) return false;
    path = NewROVPathFromSegments(buffer, 0, evenOdd, false, false, false, kPathFlatness, 0);
    return !path.empty();
}

}  // namespace vividoc
