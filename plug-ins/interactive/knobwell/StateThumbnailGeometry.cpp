/*
 * Turns a cell's frame into rounded rectangles for drawing a thumbnail. ThumbnailBox makes the
 * box, PlaceThumbnail fits a preview or placeholder into it with one scale for both axes, and
 * CheckerboardSquares divides the rectangle that results. Nothing is kept between calls.
 */
#include "StateThumbnailGeometry.h"

#include <algorithm>
#include <cmath>

namespace knobwell {

namespace {
double widthOf(const TSRect& r) { return r.right - r.left; }
double heightOf(const TSRect& r) { return r.bottom - r.top; }
}  // namespace

// Halves go up, below zero too: 2.5 gives 3 and -2.5 gives -2.
double RoundedCoordinate(double v) { return std::floor(v + 0.5); }

TSRect ThumbnailBox(const TSRect& cellFrame) {
    // A 100 by 60 cell gives {3, 3, 97, 57}.
    return {RoundedCoordinate(3), RoundedCoordinate(3), RoundedCoordinate(widthOf(cellFrame) - 3),
            RoundedCoordinate(heightOf(cellFrame) - 3)};
}

bool IsDrawablePreview(const TSRect& bounds) {
    const double w = widthOf(bounds), h = heightOf(bounds);
    return std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0;
}

std::optional<ThumbnailPlacement> PlaceThumbnail(const TSRect& box, const std::optional<TSRect>& previewBounds) {
    TSRect b = box;
    // Written as a negated test so that a NaN side is refused as well.
    if (!(widthOf(b) > 0) || !(heightOf(b) > 0)) return std::nullopt;
    const bool preview = previewBounds && IsDrawablePreview(*previewBounds);
    if (!preview) {
        const double dx = widthOf(b) / 20, dy = heightOf(b) / 20;
        b = {b.left + dx, b.top + dy, b.right - dx, b.bottom - dy};
    }
    const double w = preview ? widthOf(*previewBounds) : kPreviewSide;
    const double h = preview ? heightOf(*previewBounds) : kPreviewSide;
    const double across = widthOf(b) / w, down = heightOf(b) / h;
    // The smaller ratio wins, so the picture fits both ways. Without a preview, the box {3, 3, 97,
    // 57} shrinks to 84.6 by 48.6, the ratios are 0.66 and 0.38, and the target becomes {26, 6,
    // 75, 55}.
    const double scale = across > down + 1e-8 ? down : across;
    if (!(scale > 0) || !std::isfinite(scale)) return std::nullopt;
    ThumbnailPlacement placed;
    placed.scale = scale;
    placed.target.left = RoundedCoordinate(b.left + (widthOf(b) - w * scale) / 2);
    placed.target.top = RoundedCoordinate(b.top + (heightOf(b) - h * scale) / 2);
    // Measured from the rounded corner, so the size does not vary with the fraction rounded off
    // the position.
    placed.target.right = RoundedCoordinate(placed.target.left + w * scale);
    placed.target.bottom = RoundedCoordinate(placed.target.top + h * scale);
    return placed;
}

std::vector<TSRect> CheckerboardSquares(double width, double height) {
    std::vector<TSRect> squares;
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height)) return squares;
    // The cast cuts off the fraction: 49 wide gives 4 columns of 12.25. Below 10 there is still
    // one.
    const int columns = std::max(1, static_cast<int>(width / 10));
    const int rows = std::max(1, static_cast<int>(height / 10));
    const double cw = width / columns, ch = height / rows;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            for (const double shift : {0.0, 0.5}) {
                // The two squares of a cell lie on its diagonal. For 12.25 by 12.25 cells the
                // first gives {0, 0, 6, 6} and {6, 6, 12, 12}.
                const double left = (j + shift) * cw, top = (i + shift) * ch;
                squares.push_back({RoundedCoordinate(left), RoundedCoordinate(top), RoundedCoordinate(left + cw / 2),
                                   RoundedCoordinate(top + ch / 2)});
            }
    return squares;
}

}  // namespace knobwell
