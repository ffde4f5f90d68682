/*
 * Writes a rectangle as a five-bit width and four values of that width, both x values first.
 */
#include "swf/SwfRect.h"

#include "FieldWidth.h"
#include "swf/SwfBitWriter.h"

#include <initializer_list>

namespace swf {

void SwfRect::Write(SwfBitWriter& writer) {
    // Five bits can state a width of 31 at most.
    const uint32_t width =
        CheckedWidth(static_cast<uint32_t>(bitCount), 5, "A rectangle value needs more than 31 bits.", this);
    writer.BeginBits();
    writer.WriteBits(5, width);
    for (int32_t value : {xMin, xMax, yMin, yMax}) writer.WriteBits(width, static_cast<uint32_t>(value));
    writer.FlushBits();
}

}  // namespace swf
