/*
 * Converts a double to signed 16.16 fixed point and the bit count its field needs; Set stores both
 * and Write emits them.
 */
#include "swf/SwfFixedPoint.h"

#include "swf/SignedBitCount.h"
#include "swf/SwfBitWriter.h"

#include <cmath>

namespace swf {

void SwfFixedPoint::Set(double x) {
    value = x;
    const double magnitude = std::fabs(x);
    // NaN and infinity become zero, since converting them to an integer is undefined.
    const double whole = std::isfinite(magnitude) ? std::trunc(magnitude) : 0.0;
    // Only the low 16 bits of the integer part fit the 16.16 form.
    const auto integer = static_cast<uint32_t>(std::fmod(whole, 65536.0));
    const auto fraction =
        std::isfinite(magnitude) ? static_cast<uint32_t>((magnitude - whole) * 65536.0) : 0u;
    const auto positive = static_cast<int32_t>((integer << 16) | (fraction & 0xFFFF));
    bitCount = static_cast<uint8_t>(SignedBitCount(Magnitude(positive)));
    // Unsigned negation avoids signed overflow: -1.5 turns 0x00018000 into 0xFFFE8000.
    fixed = x < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(positive)) : positive;
}

void SwfFixedPoint::Write(SwfBitWriter& writer) { writer.WriteBits(bitCount, static_cast<uint32_t>(fixed)); }

}  // namespace swf
