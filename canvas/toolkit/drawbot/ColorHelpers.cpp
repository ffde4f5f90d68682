/*
 * Blends RGBA colours and converts between RGB and HSV, with hue in degrees and the other channels
 * as fractions. Both conversions split the hue circle into six sectors of 60 degrees; alpha is
 * dropped on the way to HSV and supplied by the caller on the way back.
 */
#include "canvas_drawbot/ColorHelpers.h"

#include <algorithm>
#include <cmath>

namespace zelui::drawbot {

// The factor is not clamped: 0 gives the first colour, 1 the second, and values outside
// extrapolate.
ColorRGBA ColorLerp(const ColorRGBA& from, const ColorRGBA& to, float t) {
    return {from.red + (to.red - from.red) * t, from.green + (to.green - from.green) * t,
            from.blue + (to.blue - from.blue) * t, from.alpha + (to.alpha - from.alpha) * t};
}

HSV RGBToHSV(const ColorRGBA& color) {
    const float r = color.red, g = color.green, b = color.blue;
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    HSV hsv;
    hsv.value = max;
    // Black would divide by zero, so its saturation is set to 0.
    hsv.saturation = max == 0 ? 0 : (max - min) / max;
    // Greys leave here with the default hue, which also keeps delta from being zero below.
    if (hsv.saturation == 0) return hsv;
    const float delta = max - min;
    float hue = 0;
    if (r == max)
        hue = (g - b) / delta;
    else if (g == max)
        hue = (b - r) / delta + 2;
    else
        hue = (r - g) / delta + 4;
    hue *= 60;
    // For (1, 0, 0.5) the hue comes to -30 and is returned as 330.
    hsv.hue = hue < 0 ? hue + 360 : hue;
    return hsv;
}

ColorRGBA HSVToRGB(float hue, float saturation, float value, float alpha) {
    const float v = value, s = saturation;
    if (s == 0) {
        // A grey keeps its value only while the hue is undefined (not above 0).
        if (hue > 0) return {0, 0, 0, alpha};
        return {v, v, v, alpha};
    }
    float h = std::fmod(hue, 360.0f);
    if (h < 0) h += 360;
    h /= 60;
    int sector = static_cast<int>(std::floor(h));
    float f = h - static_cast<float>(sector);
    // A tiny negative hue plus 360 can round to exactly 360, giving sector 6, which wraps to 0.
    if (sector >= 6) sector = 0, f = 0;
    const float p = v * (1 - s);
    const float q = v * (1 - s * f);
    const float t = v * (1 - s * (1 - f));
    // Hue 90 at full saturation and value gives sector 1 and f = 0.5, so the result is (0.5, 1,
    // 0).
    switch (sector) {
    case 0:
        return {v, t, p, alpha};
    case 1:
        return {q, v, p, alpha};
    case 2:
        return {p, v, t, alpha};
    case 3:
        return {p, q, v, alpha};
    case 4:
        return {t, p, v, alpha};
    default:
        return {v, p, q, alpha};
    }
}

}  // namespace zelui::drawbot
