// What the drawing manager tells an exporting view's document context of a
// text frame's and a table's inner structure when the painter reaches them.
#pragma once

#include "lintel/IVividocContext.h"

#include <cstdint>
#include <functional>

namespace lintel {

// Shows the characters of story indices [start, start + length).
using ShowText = std::function<void(std::int32_t start, std::int32_t length)>;

// Each line of the frame with its runs, each run drawn as one text span of
// the frame's story, its characters shown inside it; the frame's last
// `footnotes` lines inside one footnote. False, having announced and shown
// nothing, without a context or for an item that is no text frame.
bool AnnounceTextLines(IVividocContext* context, ITSUnknown* frame, std::int32_t footnotes, const ShowText& show);

// The table's rows, numbered from 1, each with its cells (the table's bounds
// cut evenly), then its strokes and fill.
void AnnounceTableCells(IVividocContext* context, const TSRect& bounds, std::int32_t rows, std::int32_t columns);

}  // namespace lintel
