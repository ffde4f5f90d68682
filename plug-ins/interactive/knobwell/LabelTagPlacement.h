#pragma once

// Where a button's label tag goes: a 20 by 16 icon in a white box, at screen
// size and upright, in the corner of the button that lies lower right on
// screen (or turned with the button when it is turned by a quarter or less).
#include "lintel/TSGeometry.h"

#include <optional>

namespace knobwell {

// The item's matrix broken into its rotation (degrees, -180 to 180), and its
// horizontal and vertical scales (the vertical one negative for a flip).
struct MatrixParts {
    double angle = 0, xScale = 1, yScale = 1;
};
MatrixParts decomposeMatrix(const TSMatrix& matrix);

struct LabelTag {
    // In the item's own coordinates: the tag's origin, then the scale that
    // makes one tag unit one screen unit, then the orientation.
    TSPoint anchor;
    TSMatrix scale;
    std::optional<TSMatrix> orientation;
    // The icon fits: the button is more than 50 by 24 screen units.
    bool icon = false;
};

// The tag of an item of that bounding box and matrix at that zoom; none when
// the button is below 10 screen units on a side, or when the numbers give no
// finite place on screen (a zero or degenerate scale, an absurd zoom).
std::optional<LabelTag> placeLabelTag(const TSRect& box, const MatrixParts& parts, double zoom);

// The icon's top left in tag units, and the box around it.
inline constexpr TSPoint kTagIconOrigin{3, 4};
inline constexpr double kTagIconWidth = 20, kTagIconHeight = 16;

}  // namespace knobwell
