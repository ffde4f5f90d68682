#pragma once

#include "swf/SwfPrimitive.h"

#include <cstdint>

namespace swf {

// A colour transform with alpha: 8.8 multipliers and addends for alpha, red, green and blue.
class SwfCXForm : public SwfPrimitive {
public:
    struct Term {
        int16_t multiplier = 256;
        int16_t addend = 0;
    };

    void SetMultiply(int16_t red, int16_t green, int16_t blue, int16_t alpha);
    void SetAdd(int16_t red, int16_t green, int16_t blue, int16_t alpha);
    void Write(SwfBitWriter& writer) override;

    bool hasAddTerms = false;
    bool hasMultTerms = false;
    bool hasAlpha = false;
    uint8_t bitCount = 0;
    Term alphaTerm, redTerm, greenTerm, blueTerm;

private:
    void setTerms(int16_t Term::*part, int16_t red, int16_t green, int16_t blue, int16_t alpha);
    void updateBitCount();
};

}  // namespace swf
