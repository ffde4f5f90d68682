// What the drawing manager tells an exporting view's document context of a
// text frame's and a table's inner structure when the painter reaches them.
#pragma once

#include "lintel/IVividocContext.h"

namespace lintel {

// Each line of the frame with its runs, each run drawn as one text span of
// the frame's story; the frame's last `footnotes` lines inside one footnote.
void AnnounceTextLines(IVividocContext* context, ITSUnknown* frame, std::int32_t footnotes);

// The table's rows, numbered from 1, each with its cells (the table's bounds
// cut evenly), then its strokes and fill.
void AnnounceTableCells(IVividocContext* context, const TSRect& bounds, std::int32_t rows, std::int32_t columns);

}  // namespace lintel
