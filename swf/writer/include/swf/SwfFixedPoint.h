#pragma once

#include "swf/SwfPrimitive.h"

#include <cstdint>

namespace swf {

// A 16.16 fixed-point value inside a bit-packed record (a matrix term).
class SwfFixedPoint : public SwfPrimitive {
public:
    // Keeps x and its fixed form, rounded toward zero on the magnitude, and the width it needs.
    void Set(double x);
    // The low `bitCount` bits of the fixed form; neither begins nor flushes the bit stream.
    void Write(SwfBitWriter& writer) override;

    double value = 0;
    int32_t fixed = 0;
    uint8_t bitCount = 0;
};

}  // namespace swf
