// Where a live text run goes on the page: its box from the font's ascent and
// descent (or, in vertical text, its vertical metrics), and the matrix that
// carries the run's glyphs from the run's own space to the page.
#pragma once

#include "lintel/TSGeometry.h"

namespace vividoc {

struct TextRunPlacementInput {
    double x0 = 0, y0 = 0;  // the run's first glyph, in the text's coordinates
    double width = 0;       // from the first glyph to the end of the last one's advance
    TSMatrix runMatrix;     // the run's matrix (the text's, through a component's for composite fonts)
    double rx = 1, ry = 1;  // the run matrix's scales over the text matrix's
    double baselineShift = 0;
    TSMatrix page;  // the graphics state's transformation, then the coordinate matrix
    double ascent = 0, descent = 0;
    bool vertical = false;
    // The font instance's two vertical metrics (vertical text only).
    double verticalFirst = 0, verticalSecond = 0;
};

struct TextRunPlacement {
    double left = 0, top = 0;
    TSMatrix matrix;
};

// The box is grown by two on every side before it is placed; left and top are
// the placed box's top-left, the matrix's translation its ungrown corner.
TextRunPlacement ComputeTextRunPlacement(const TextRunPlacementInput& run);

}  // namespace vividoc
