// The font engine's text lists measured and outlined: one matrix for a list,
// its bounds, and its glyph outlines as one graphics-manager path.
#pragma once

#include "vividoc/HostHandles.h"
#include "vividoc/PathSegments.h"
#include "vividoc_helpers/PageGeometry.h"

namespace vividoc {

// One text: its character matrix; otherwise a uniform scale by the largest x
// or y scale among the texts' matrices.
KIVMatrix GetFZTextListMatrix(const CFZTextList& list);
// The union of the texts' bounds under the matrix (null: identity); all zero
// for a list without texts.
IntegerBounds GetFZTextListBounds(const CFZTextList& list, const KIVMatrix* matrix);

// Appends count outline points (operators 0 move, 1 line, 2 curve through
// three points, 3 close) mapped through t. False for an operator outside 0 to
// 3 or a curve cut short, leaving the buffer as far as it got.
bool AppendOutline(PathSegmentBuffer& buffer, KIVInt32 count, const KIVInt32* ops, const float* points,
                   const KIVMatrix& t);

// The glyph outlines of every text of the list, asked of the font engine at
// 2048 units and mapped back, then through the matrix when one is given, as
// one path (even-odd when asked). False, and no path, when an outline cannot
// be read or holds an operator outside 0 to 3; errors the host answers are
// raised.
bool TextListToPath(const CFZTextList& list, const KIVMatrix* matrix, bool evenOdd, CROVPath& path);

}  // namespace vividoc
