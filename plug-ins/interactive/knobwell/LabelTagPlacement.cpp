/*
 * Splits an item's matrix into a turn and two scales, and from these works out where a button's
 * label tag goes and whether its icon fits. placeLabelTag takes the MatrixParts that
 * decomposeMatrix fills, with the item's box and the zoom. Sizes are tested in screen units, but
 * the anchor is given in the item's own coordinates. Neither function keeps state.
 */
#include "LabelTagPlacement.h"

#include <cmath>
#include <numbers>

namespace knobwell {
namespace {

// Reals closer than this count as equal, as the host compares them.
constexpr double kTolerance = 1e-8;
constexpr double kSmallestSide = 10;
// The tag's corner lies one and a half icons in from the button's corner.
constexpr double kInsetX = 1.5 * kTagIconWidth, kInsetY = 1.5 * kTagIconHeight;
constexpr double kIconMinWidth = 2.5 * kTagIconWidth, kIconMinHeight = 1.5 * kTagIconHeight;

bool below(double value, double limit) { return value < limit - kTolerance; }
bool above(double value, double limit) { return value > limit + kTolerance; }

bool finite(const TSMatrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

// Turned by at most a quarter either way: the tag turns with the button.
bool uprightEnough(double angle) { return (!below(angle, -90) && !above(angle, 90)) || !below(angle, 270); }

}  // namespace

MatrixParts decomposeMatrix(const TSMatrix& m) {
    MatrixParts parts;
    parts.xScale = std::hypot(m.a, m.b);
    // Without a horizontal length there is no angle to take and nothing to divide by. The zero
    // xScale left here makes placeLabelTag return no tag.
    if (parts.xScale == 0 || !std::isfinite(parts.xScale)) {
        parts.xScale = 0;
        parts.yScale = std::hypot(m.c, m.d);
        return parts;
    }
    parts.angle = std::atan2(m.b, m.a) * 180 / std::numbers::pi;
    // The determinant carries the sign of a flip. A left-right mirror (a = -1, d = 1) comes out as
    // 180 degrees with yScale -1, since xScale is never negative.
    parts.yScale = (m.a * m.d - m.b * m.c) / parts.xScale;
    return parts;
}

std::optional<LabelTag> placeLabelTag(const TSRect& box, const MatrixParts& parts, double zoom) {
    if (!std::isfinite(zoom) || !above(zoom, 0) || !above(std::fabs(parts.xScale), 0)) return std::nullopt;
    const double aspect = std::fabs(parts.yScale / parts.xScale);
    const double width = (box.right - box.left) * zoom;
    const double height = (box.bottom - box.top) * zoom * aspect;
    if (!std::isfinite(width) || !std::isfinite(height) || !above(aspect, 0)) return std::nullopt;
    if (below(width, kSmallestSide) || below(height, kSmallestSide)) return std::nullopt;

    LabelTag tag;
    // Dividing by the zoom turns screen distances into item units: at zoom 2 the inset of 30
    // across becomes 15.
    const double dx = kInsetX / zoom, dy = kInsetY / zoom;
    const bool flipped = below(parts.yScale, 0);
    if (uprightEnough(parts.angle)) {
        tag.anchor = {box.right - dx, flipped ? box.top + dy : box.bottom - dy};
        if (flipped) tag.orientation = TSMatrix{1, 0, 0, -1, 0, 0};
    } else {
        tag.anchor = {box.left + dx, flipped ? box.bottom - dy : box.top + dy};
        // That left-right mirror, 180 degrees and flipped, gets {-1, 0, 0, 1}, which mirrors the
        // tag back.
        tag.orientation = flipped ? TSMatrix{-1, 0, 0, 1, 0, 0} : TSMatrix{-1, 0, 0, -1, 0, 0};
    }
    tag.scale = {1 / zoom, 0, 0, 1 / (zoom * aspect), 0, 0};
    if (!finite(tag.scale) || !std::isfinite(tag.anchor.x) || !std::isfinite(tag.anchor.y))
        return std::nullopt;
    tag.icon = above(width, kIconMinWidth) && above(height, kIconMinHeight);
    return tag;
}

}  // namespace knobwell
