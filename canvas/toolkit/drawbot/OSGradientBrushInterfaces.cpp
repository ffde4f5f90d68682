/*
 * Builds the GDI+ brushes behind linear and radial gradients. Both constructors check their input
 * first and report an error without making a brush if it is unusable. They then create the GDI+
 * object, hand it to its owner at once and only afterwards set the colors, so a failing later step
 * cannot leak it.
 */
#include "OSGradientBrushInterfaces.h"

#include "DrawbotErrorReport.h"
#include "GdiPlusConversions.h"

#include <cmath>
#include <vector>

namespace zelui::drawbot {
namespace {

// The rasteriser's fixed-point coordinates hold 2^23 device pixels either way;
// Wine's GDI+ flattens a circle beyond that, or one that is not finite, without end.
constexpr float kLimit = 8388608.0f;

// The limit itself is still accepted. NaN and infinity fail the finite test.
bool inRange(const PointT<float>& point) {
    return std::isfinite(point.x) && std::isfinite(point.y) && std::fabs(point.x) <= kLimit &&
           std::fabs(point.y) <= kLimit;
}

}  // namespace

// The stops must run from exactly 0 to exactly 1; anything else is refused.
OSLinearGradientBrushInterface::OSLinearGradientBrushInterface(const PointT<float>& start,
                                                               const PointT<float>& end,
                                                               const ColorRGBA* colors,
                                                               const float* positions, std::int32_t count) {
    // The count is tested first, because the checks behind it read the first and last position.
    // Positions in between are not looked at here: 0, 0.5, 1 passes, and 0.1, 1 is refused.
    if (count < 2 || !colors || !positions || positions[0] != 0.0f || positions[count - 1] != 1.0f ||
        !inRange(start) || !inRange(end)) {
        reportDrawbotError(DrawbotError::Unspecified);
        return;
    }
    const Gdiplus::GpPointF from{start.x, start.y}, to{end.x, end.y};
    Gdiplus::GpLineGradient* gradient = nullptr;
    // Creation takes only the two end colors; the preset blend set below brings in all the stops.
    checkStatus(gdip::GdipCreateLineBrush(&from, &to, toARGB(colors[0]), toARGB(colors[count - 1]),
                                          Gdiplus::WrapModeTile, &gradient));
    brush_.reset(gradient);
    std::vector<Gdiplus::ARGB> argb(count);
    for (std::int32_t i = 0; i < count; ++i) argb[i] = toARGB(colors[i]);
    checkStatus(gdip::GdipSetLinePresetBlend(gradient, argb.data(), positions, count));
}

OSRadialGradientBrushInterface::OSRadialGradientBrushInterface(const PointT<float>& centre,
                                                               const PointT<float>& rimPoint,
                                                               const ColorRGBA& centreColor,
                                                               const ColorRGBA& rimColor) {
    // The rim point only sets the distance: centre (10, 10) and rim (13, 14) give radius 5, so the
    // ellipse's box starts at (5, 5) and is 10 wide and high.
    const float radius = std::hypot(rimPoint.x - centre.x, rimPoint.y - centre.y);
    // Checking the radius and both corners of the box keeps the whole circle within the limit, not
    // just its centre. A rim point that is not finite makes the radius so too and is caught here.
    if (!inRange(centre) || !inRange({radius, radius}) || !inRange({centre.x + radius, centre.y + radius}) ||
        !inRange({centre.x - radius, centre.y - radius})) {
        reportDrawbotError(DrawbotError::Unspecified);
        return;
    }
    Gdiplus::GpPath* path = nullptr;
    checkStatus(gdip::GdipCreatePath(Gdiplus::FillModeAlternate, &path));
    // Owned before the next status check, so the path is freed if adding the ellipse fails.
    ellipse_.reset(path);
    checkStatus(gdip::GdipAddPathEllipse(path, centre.x - radius, centre.y - radius, 2 * radius, 2 * radius));
    Gdiplus::GpPathGradient* gradient = nullptr;
    checkStatus(gdip::GdipCreatePathGradientFromPath(path, &gradient));
    brush_.reset(gradient);
    checkStatus(gdip::GdipSetPathGradientCenterColor(gradient, toARGB(centreColor)));
    // One color is enough for the whole rim. The count is passed by pointer, so it needs a
    // variable of its own.
    Gdiplus::ARGB rim = toARGB(rimColor);
    INT count = 1;
    checkStatus(gdip::GdipSetPathGradientSurroundColorsWithCount(gradient, &rim, &count));
}

}  // namespace zelui::drawbot
