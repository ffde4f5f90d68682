#pragma once

namespace zelui::ui {

// One HSV colour with alpha on a brightness track. A held keyframe keeps its
// colour up to the next one instead of blending into it.
struct ColorKeyframe {
    float h = 0;  // degrees
    float s = 0;
    float v = 0;
    float a = 1;
    bool hold = false;

    bool operator==(const ColorKeyframe&) const = default;
};

}  // namespace zelui::ui
