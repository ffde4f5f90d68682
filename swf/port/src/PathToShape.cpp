/*
 * Replays host paths into shapes and glyph outlines, closing a last figure that the path leaves
 * open.
 */
#include "PathWalk.h"
#include "swf/SwfGlyph.h"
#include "swf/SwfShape.h"
#include "vantryport/SWFGraphicsPort.h"

namespace vantry {
void AddPathToShape(swf::SwfShape& shape, const KIV_T_MT::CROVPath& path, bool* evenOddOut, bool keepOpen) {
    const KIV_T_MT::CROVPath::Data data = ReadHostPath(path, true);
    // Written before the test for an empty path, so the caller gets the fill rule even when
    // nothing is added.
    if (evenOddOut) *evenOddOut = (data.flags & kROVPathEvenOdd) != 0;
    if (data.count <= 0) return;
    ReplayInto<swf::SwfShape> replay(shape);
    const bool closed = WalkPath(data.count, data.points, data.ops, replay);
    // A path ending in a close is not closed twice; keepOpen leaves an open one as it is.
    if (!closed && !keepOpen) shape.ClosePath();
}

void AddClosedPathToShape(swf::SwfShape& shape, const KIV_T_MT::CROVPath& path, bool* evenOddOut) {
    AddPathToShape(shape, path, evenOddOut, false);
}

void AddGlyphOutline(swf::SwfGlyph& glyph, const KIV_T_MT::CROVPath& path) {
    const KIV_T_MT::CROVPath::Data data = path.GetPathData();
    if (data.count <= 0) return;
    ReplayInto<swf::SwfGlyph> replay(glyph);
    if (!WalkPath(data.count, data.points, data.ops, replay)) glyph.ClosePath();
}

}  // namespace vantry
