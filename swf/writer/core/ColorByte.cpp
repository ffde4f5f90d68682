/*
 * Scales a colour component from 0..1 to a byte, clamping what lies outside.
 */
#include "swf/ColorByte.h"

#include <algorithm>
#include <cmath>

namespace swf {

uint8_t ColorByte(float component) {
    const double scaled = std::round(static_cast<double>(component) * 255.0);
    // The negated test sends NaN to 0 too.
    if (!(scaled > 0)) return 0;
    return static_cast<uint8_t>(std::min(scaled, 255.0));
}

}  // namespace swf
