/*
 * Writes the fixed ten-byte body of a video stream definition. Every value except the id is
 * range-checked before the first write, so a refused one puts nothing out and the casts to
 * narrower types lose nothing.
 */
#include "swf/DefineVideoStreamTag.h"

#include "FieldValue.h"
#include "swf/SwfBitWriter.h"

namespace swf {

void DefineVideoStreamTag::Write(SwfBitWriter& writer) {
    constexpr const char* kTooWide = "A video stream value does not fit its field.";
    const auto frames = static_cast<uint16_t>(CheckedUnsigned(frameCount, 16, kTooWide, this));
    const auto w = static_cast<uint16_t>(CheckedUnsigned(width, 16, kTooWide, this));
    const auto h = static_cast<uint16_t>(CheckedUnsigned(height, 16, kTooWide, this));
    const uint32_t deblockingField = CheckedUnsigned(deblocking, 3, kTooWide, this);
    const uint32_t smoothingField = CheckedUnsigned(smoothing, 1, kTooWide, this);
    const auto codec = static_cast<uint8_t>(CheckedUnsigned(codecId, 8, kTooWide, this));
    writer.WriteU16(characterId);
    writer.WriteU16(frames);
    writer.WriteU16(w);
    writer.WriteU16(h);
    writer.BeginBits();
    // Zeros fill the top four bits, so deblocking 2 with smoothing 1 gives 0x05.
    writer.WriteBits(4, 0);
    writer.WriteBits(3, deblockingField);
    writer.WriteBits(1, smoothingField);
    writer.FlushBits();
    writer.WriteByte(codec);
}

}  // namespace swf
