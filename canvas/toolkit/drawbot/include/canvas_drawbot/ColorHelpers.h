#pragma once

#include "canvas_drawbot/ColorRGBA.h"

namespace zelui::drawbot {

// Each of the four channels moves from `from` to `to` by `t`.
ColorRGBA ColorLerp(const ColorRGBA& from, const ColorRGBA& to, float t);

struct HSV {
    float hue = -1;  // degrees; -1 when undefined (no saturation)
    float saturation = 0;
    float value = 0;
};

HSV RGBToHSV(const ColorRGBA& color);
ColorRGBA HSVToRGB(float hue, float saturation, float value, float alpha);

}  // namespace zelui::drawbot
