/*
 * Serialises the bodies of the streaming sound tags: a head of bit-packed format fields followed
 * by a sample count, and a block whose bytes go out unchanged.
 */
#include "swf/SoundStreamTags.h"

#include "swf/SwfBitWriter.h"

namespace swf {

void SoundStreamHeadTag::Write(SwfBitWriter& writer) {
    writer.BeginBits();
    // Zero padding; each group of 4 + 2 + 1 + 1 bits fills one byte.
    writer.WriteBits(4, 0);
    writer.WriteBits(2, playbackRate);
    writer.WriteBits(1, playbackSize);
    writer.WriteBits(1, playbackType);
    writer.WriteBits(4, streamCompression);
    writer.WriteBits(2, streamRate);
    writer.WriteBits(1, streamSize);
    writer.WriteBits(1, streamType);
    writer.FlushBits();
    writer.WriteU16(streamSampleCount);
}

void SoundStreamBlockTag::Write(SwfBitWriter& writer) {
    writer.WriteBytes(blockData.data(), static_cast<uint32_t>(blockData.size()));
}

}  // namespace swf
