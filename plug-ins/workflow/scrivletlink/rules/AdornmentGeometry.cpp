/*
 * Computes icon anchors, insets, device pixels and paint bounds from plain numbers, without
 * keeping state. The anchor functions start from a rectangle or a given point and shift it by an
 * inset that shrinks on small frames. iconPixel then turns an anchor already in device coordinates
 * into whole pixels, using the offset rule shared with the status icons. Y grows downward, so
 * subtracting from y moves up.
 */
#include "AdornmentGeometry.h"

#include "StatusIcons.h"

#include <algorithm>
#include <cmath>

namespace scrivletlink {

namespace {
constexpr double kTolerance = 0.00000001;
constexpr double kFullInset = 15;
constexpr double kInsetThreshold = 30;

// Comparisons written so that a NaN answers "too small".
bool shows(double extent) {
    return extent >= kSmallestMarkedExtent;
}
}  // namespace

bool tooSmallToMark(double width, double height, double viewXScale, double third, double fourth) {
    if (!shows(width * viewXScale)) return true;
    // Must come before the division below; fabs there lets a mirrored frame count by its size, so
    // a ratio of -0.25 on height 20 gives 5.
    if (third == 0) return true;
    return !shows(height * viewXScale * std::fabs(fourth / third));
}

double cornerInset(double frameExtent, double iconExtent) {
    return frameExtent < kInsetThreshold ? iconExtent * 0.5 : kFullInset;
}

TSPoint anchorOnTopEdge(const TSRect& bounds) {
    const double fifth = 0.2 * (bounds.right - bounds.left);
    // The smaller of the two wins: width 20 gives 4, width 100 gives 15 instead of 20.
    const double inset = kFullInset + kTolerance < fifth ? kFullInset : fifth;
    return {bounds.left + inset, bounds.top};
}

TSPoint anchorBesideOutline(const TSPoint& p1, double frameWidth, double iconWidth) {
    const double k = cornerInset(frameWidth, iconWidth);
    return {p1.x + k, p1.y - k};
}

double outlineInset(double pathExtent) {
    // An outline shorter than 30 is probed at its middle, so the point never passes the far end.
    return pathExtent < 2 * kFullInset - kTolerance ? pathExtent * 0.5 : kFullInset;
}

TSPoint anchorBesideFramePoint(const TSPoint& p1, const TSRect& bounds, double iconWidth, double iconHeight,
                               FrameFlags flags) {
    if (flags.first) {
        const double k = cornerInset(bounds.bottom - bounds.top, iconHeight);
        return {p1.x + k, p1.y + k};
    }
    const double k = cornerInset(bounds.right - bounds.left, iconWidth);
    return flags.second ? TSPoint{p1.x - k, p1.y - k} : TSPoint{p1.x + k, p1.y - k};
}

bool iconPixel(const TSPoint& deviceAnchor, double iconHeight, DevicePixel* pixel) {
    const double x = std::floor(deviceAnchor.x), y = std::floor(deviceAnchor.y);
    // Room for the offset below the smallest coordinate.
    constexpr double kLowest = -2147483648.0 + 1024, kHighest = 2147483647.0;
    // Checked before the casts, since converting a NaN or an out-of-range double to an integer is
    // undefined. The negated form makes NaN fail too.
    if (!(x >= kLowest && x <= kHighest && y >= kLowest && y <= kHighest)) return false;
    // Heights below 1024 give an offset of at most 512, which the margin in kLowest absorbs
    // without overflow.
    if (!(iconHeight >= 0 && iconHeight < 1024)) return false;
    const int k = offsetForHeight(iconHeight);
    pixel->x = static_cast<std::int32_t>(x) - k;
    pixel->y = static_cast<std::int32_t>(y) - k;
    return true;
}

TSRect paintedBounds(const TSRect& item, double largestHeight, double largestWidth) {
    TSRect bounds = item;
    bounds.top = item.top - (largestHeight * 0.5 - 1);
    bounds.left = item.left - largestWidth;
    bounds.right = item.right + largestWidth;
    // Uses the top already raised above, so this line has to follow it.
    bounds.bottom = std::max(item.bottom, bounds.top + largestHeight);
    return bounds;
}

}  // namespace scrivletlink
