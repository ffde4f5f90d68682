#pragma once

#include "OSBrushInterface.h"
#include "canvas_drawbot/ColorRGBA.h"
#include "canvas_drawbot/DrawingResources.h"

#include <cstdint>

namespace zelui::drawbot {

// A line gradient, tiled beyond its ends, whose preset blend holds every stop.
// Stops not running from 0 to 1 and ends out of the rasteriser's range are refused.
class OSLinearGradientBrushInterface : public LinearShaderInterface, public OSBrushInterface {
public:
    OSLinearGradientBrushInterface(const PointT<float>& start, const PointT<float>& end,
                                   const ColorRGBA* colors, const float* positions, std::int32_t count);
};

// A path gradient over the circle through the rim point, from the centre colour to
// the rim colour; the circle's path lives as long as the brush. A circle out of the
// rasteriser's range is refused.
class OSRadialGradientBrushInterface : public RadialShaderInterface, public OSBrushInterface {
public:
    OSRadialGradientBrushInterface(const PointT<float>& centre, const PointT<float>& rimPoint,
                                   const ColorRGBA& centreColor, const ColorRGBA& rimColor);

private:
    gdip::PathPtr ellipse_;
};

}  // namespace zelui::drawbot
