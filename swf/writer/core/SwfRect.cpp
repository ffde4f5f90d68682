/*
 * Encodes a rectangle as a 5-bit width and four signed values that share it. SetBounds derives the
 * width from the largest magnitude, and Write trusts the stored one, so whoever sets the bounds by
 * hand must set bitCount too.
 */
#include "swf/SwfRect.h"

#include "FieldWidth.h"
#include "swf/SignedBitCount.h"
#include "swf/SwfBitWriter.h"

#include <algorithm>
#include <initializer_list>

namespace swf {

void SwfRect::SetBounds(int32_t xMinimum, int32_t yMinimum, int32_t xMaximum, int32_t yMaximum) {
    xMin = xMinimum;
    yMin = yMinimum;
    xMax = xMaximum;
    yMax = yMaximum;
    bitCount = static_cast<int32_t>(
        SignedBitCount(std::max({Magnitude(xMin), Magnitude(yMin), Magnitude(xMax), Magnitude(yMax)})));
}

void SwfRect::Write(SwfBitWriter& writer) {
    // Checked before any bit goes out, as 5 bits can state no width above 31.
    const uint32_t width =
        CheckedWidth(static_cast<uint32_t>(bitCount), 5, "A rectangle value needs more than 31 bits.", this);
    writer.BeginBits();
    writer.WriteBits(5, width);
    for (int32_t value : {xMin, xMax, yMin, yMax}) writer.WriteBits(width, static_cast<uint32_t>(value));
    writer.FlushBits();
}

}  // namespace swf
