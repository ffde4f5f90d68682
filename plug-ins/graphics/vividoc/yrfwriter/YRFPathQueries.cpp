/*
 * Wraps the host's path calls for bounds, containment and rectangles, raising host errors as
 * exceptions through CheckHost.
 */
#include "YRFPathQueries.h"

#include "kiv/kiv_rov.h"
#include "vividoc/HostObjects.h"

#include <cfloat>

namespace vividoc {

using PathRows = kivclient::ROVPathRows;

namespace {

constexpr float kRectFlatness = 2.0f;

}  // namespace

void CheckHost(KIVErr error) {
    if (error) KIV_NT_NMT::RaiseKIVError(error);
}

FloatRect BoundsOf(const CROVPath& path, const KIVMatrix& matrix) {
    // Starts inside out, so an empty path returns a box that IsEmptyBox reports as empty.
    float box[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    if (!path.empty()) CheckHost(path.proc<PathRows::GetBoundingBox>()(path.get(), &matrix, box));
    return FloatRect{box[0], box[1], box[2], box[3]};
}

// The negated test also counts a box with NaN edges as empty, as it does one without height such
// as {0, 0, 10, 0}.
bool IsEmptyBox(const FloatRect& box) { return !(box.right > box.left && box.bottom > box.top); }

KIVInt32 InPath(const CROVPath& path, const FloatRect& box, const KIVMatrix& matrix) {
    const IntegerBounds bounds = RectToIntegerBounds(box);
    const KIVInt32 rect[4] = {bounds.left, bounds.top, bounds.right, bounds.bottom};
    KIVInt32 answer = 0;
    CheckHost(path.proc<PathRows::InPath>()(path.get(), rect, &matrix, &answer));
    return answer;
}

CROVPath RectanglePath(float x0, float y0, float x1, float y1) {
    // Five points for five operators: the closing one repeats the start.
    const float points[] = {x0, y0, x1, y0, x1, y1, x0, y1, x0, y0};
    const KIVInt32 ops[] = {kROVPathMove, kROVPathLine, kROVPathLine, kROVPathLine, kROVPathClose};
    return NewROVPath(5, points, ops, 0, false, false, false, false, kRectFlatness, 0);
}

}  // namespace vividoc
