#pragma once

#include "swf/SwfPrimitive.h"

#include <cstdint>

namespace swf {

// An RGB colour, or RGBA when hasAlpha is set.
class SwfColor : public SwfPrimitive {
public:
    SwfColor() = default;
    SwfColor(uint8_t r, uint8_t g, uint8_t b) : red(r), green(g), blue(b) {}

    void Write(SwfBitWriter& writer) override;

    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 0;
    bool hasAlpha = false;
};

}  // namespace swf
