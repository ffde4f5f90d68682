#pragma once

namespace zelui::drawbot {

// Each channel from 0 to 1; nothing clamps a value outside.
struct ColorRGBA {
    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 0;

    bool operator==(const ColorRGBA&) const = default;
};

}  // namespace zelui::drawbot
