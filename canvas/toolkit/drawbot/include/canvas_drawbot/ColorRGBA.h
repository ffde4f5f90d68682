#pragma once

#include <initializer_list>

namespace zelui::drawbot {

// Each channel from 0 to 1; nothing clamps a value outside.
struct ColorRGBA {
    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 0;

    // Scales red, green and blue, holding each at most 1; alpha stays, and nothing
    // raises a channel below 0.
    void ScaleClamped(float factor) {
        for (float* channel : {&red, &green, &blue}) {
            *channel *= factor;
            if (*channel > 1.0f) *channel = 1.0f;
        }
    }

    bool operator==(const ColorRGBA&) const = default;
};

}  // namespace zelui::drawbot
