#pragma once

#include "swf/SwfPrimitive.h"

#include <cstdint>

namespace swf {

// A rectangle in twips; whoever makes it sets the field width.
class SwfRect : public SwfPrimitive {
public:
    // Sets the four values and the width that holds the largest magnitude among them.
    void SetBounds(int32_t xMinimum, int32_t yMinimum, int32_t xMaximum, int32_t yMaximum);
    void Write(SwfBitWriter& writer) override;

    int32_t bitCount = 0;
    int32_t xMin = 0;
    int32_t xMax = 0;
    int32_t yMin = 0;
    int32_t yMax = 0;
};

}  // namespace swf
