#pragma once

#include "swf/SwfPrimitive.h"

#include <cstdint>

namespace swf {

// A rectangle in twips; whoever makes it sets the field width.
class SwfRect : public SwfPrimitive {
public:
    void Write(SwfBitWriter& writer) override;

    int32_t bitCount = 0;
    int32_t xMin = 0;
    int32_t xMax = 0;
    int32_t yMin = 0;
    int32_t yMax = 0;
};

}  // namespace swf
