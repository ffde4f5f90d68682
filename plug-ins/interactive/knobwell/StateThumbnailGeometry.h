#pragma once

// Where a state row's thumbnail goes in its cell: the box inside the cell,
// the rectangle the preview (or the checkerboard standing in for it) fills,
// and the checkerboard's squares.
#include "lintel/TSGeometry.h"

#include <optional>
#include <vector>

namespace knobwell {

// The size previews are asked for, and the placeholder's when there is none.
inline constexpr double kPreviewSide = 128;

// floor(v + 0.5), as the thumbnail's coordinates are rounded.
double RoundedCoordinate(double v);

// The cell's frame moved to the origin and inset by 3 on each side, rounded.
TSRect ThumbnailBox(const TSRect& cellFrame);

struct ThumbnailPlacement {
    TSRect target;  // where the picture goes
    double scale = 1;
};

// The placement of a preview of the bounds in the box, or of the placeholder
// (a square inset by a twentieth of the box each side) without one. A preview
// without area, or with bounds that are no numbers, counts as none; a box
// without area places nothing.
std::optional<ThumbnailPlacement> PlaceThumbnail(const TSRect& box, const std::optional<TSRect>& previewBounds);

// Whether bounds describe a picture that can be scaled: finite, with area.
bool IsDrawablePreview(const TSRect& bounds);

// The checkerboard's dark squares in a rectangle of the size, relative to
// its top left: about 10 units a cell, two squares a cell.
std::vector<TSRect> CheckerboardSquares(double width, double height);

}  // namespace knobwell
