#pragma once

// Where the lock adornment puts its icon on a frame, when a frame is too small
// to carry one, and what the adornment may paint. Pure arithmetic on the
// host's geometry records, so the anchor cases can be tested one by one.
#include "lintel/TSGeometry.h"

#include <cstdint>

namespace scrivletlink {

// A frame narrower or lower than this in the view carries no icon.
constexpr double kSmallestMarkedExtent = 9.99999999;

// True when a frame of the given width and height shows under 10 units in the
// view: its width times the view's horizontal scale, its height times that
// scale and the frame's own vertical-to-horizontal scale ratio (the fourth and
// third values of its transform's matrix information). A size or scale that is
// not a number, or a ratio with a zero third value, counts as too small.
bool tooSmallToMark(double width, double height, double viewXScale, double third, double fourth);

// The inset of an anchor from a frame's corner: half the icon's extent on a
// frame under 30 units along that axis, else 15.
double cornerInset(double frameExtent, double iconExtent);

// A frame without a frame object: on the top edge, a fifth of the width in
// from the left, at most 15 units.
TSPoint anchorOnTopEdge(const TSRect& bounds);

// A frame object without a related object: beside the point found on the
// frame's outline, up and to the right by the inset.
TSPoint anchorBesideOutline(const TSPoint& p1, double frameWidth, double iconWidth);

// How far in from the outline's smallest value the outline point is looked for.
double outlineInset(double pathExtent);

// A frame object with a related object: beside the frame's point P1. The first
// flag puts it down and to the right (inset from the height); otherwise the
// second flag puts it up and to the left, else up and to the right.
struct FrameFlags {
    bool first = false;
    bool second = false;
};
TSPoint anchorBesideFramePoint(const TSPoint& p1, const TSRect& bounds, double iconWidth, double iconHeight,
                               FrameFlags flags);

// The device pixel where the icon's top-left corner goes: the anchor in device
// coordinates floored, less the icon's offset on both axes. False for a point
// that is not a number or lies outside what a device coordinate can hold.
struct DevicePixel {
    std::int32_t x = 0, y = 0;
    friend bool operator==(const DevicePixel&, const DevicePixel&) = default;
};
bool iconPixel(const TSPoint& deviceAnchor, double iconHeight, DevicePixel* pixel);

// What the adornment may paint around an item's bounds: the top edge raised by
// half the largest icon height less one, left and right widened by the largest
// icon width and the bottom at least a whole icon below the raised top, so an
// invalidation covers the icon wherever its anchor falls.
TSRect paintedBounds(const TSRect& item, double largestHeight, double largestWidth);

}  // namespace scrivletlink
