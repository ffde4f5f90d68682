#pragma once

#include <cstdint>

namespace swf {

// A colour component from 0..1 as a byte, rounded half away from zero; values outside the range,
// and NaN, clamp to 0 and 255.
uint8_t ColorByte(float component);

}  // namespace swf
