#pragma once

#include <cstdint>

namespace swf {

// How a sub-path is stroked, as the graphics port describes it: colour components from 0 to 1,
// the width in drawing units, and the SWF join and cap codes.
struct SwfLineStyle {
    enum Join : int32_t { RoundJoin = 0, BevelJoin = 1, MiterJoin = 2 };
    enum Cap : int32_t { RoundCap = 0, NoCap = 1, SquareCap = 2 };

    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 0;
    float width = 0;
    int32_t join = RoundJoin;
    int32_t cap = RoundCap;
    float miterLimit = 255.0f;
    uint8_t closed = 0;
    uint8_t pixelHinting = 0;
};

}  // namespace swf
