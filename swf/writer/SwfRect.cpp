#include "swf/SwfRect.h"

#include "swf/SwfBitWriter.h"

#include <initializer_list>

namespace swf {

void SwfRect::Write(SwfBitWriter& writer) {
    const auto width = static_cast<uint32_t>(bitCount);
    writer.BeginBits();
    writer.WriteBits(5, width);
    for (int32_t value : {xMin, xMax, yMin, yMax}) writer.WriteBits(width, static_cast<uint32_t>(value));
    writer.FlushBits();
}

}  // namespace swf
