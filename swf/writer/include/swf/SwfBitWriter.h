#pragma once

#include <cstdint>

namespace swf {

class OSwfByteStream;

// Writes bytes and most-significant-bit-first bit fields into a sink. Without a sink it only
// counts, which is how record sizes are measured.
struct SwfBitWriter {
    OSwfByteStream* sink = nullptr;
    uint32_t bitCount = 0;  // bits already placed in pendingByte
    uint8_t pendingByte = 0;
    uint32_t byteCount = 0;  // bytes written (or counted) since the writer was made

    void WriteByte(uint8_t byte);
    void WriteBytes(const uint8_t* bytes, uint32_t count);
    void WriteU16(uint16_t value);
    void WriteU32(uint32_t value);
    // Appends the low `count` bits of `value` (count 0 to 32), most significant first.
    void WriteBits(uint32_t count, uint32_t value);
    void FlushBits();
    // Starts a bit-packed record on a byte boundary.
    void BeginBits();
};

}  // namespace swf
