/*
 * Writes the text id, two settings packed into 5 bits and flushed to a whole byte, and two floats
 * as their raw bit patterns.
 */
#include "swf/TagCSMTextSettings.h"

#include "swf/SwfBitWriter.h"

#include <bit>

namespace swf {

void TagCSMTextSettings::Write(SwfBitWriter& writer) {
    writer.WriteU16(textId);
    writer.BeginBits();
    writer.WriteBits(2, rendererType);
    writer.WriteBits(3, gridFit);
    writer.FlushBits();
    writer.WriteU32(std::bit_cast<uint32_t>(thickness));
    writer.WriteU32(std::bit_cast<uint32_t>(sharpness));
    writer.WriteByte(0);
}

}  // namespace swf
