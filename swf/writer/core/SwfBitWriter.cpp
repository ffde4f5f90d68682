/*
 * Packs bit fields into bytes, highest bit first, and passes them, along with little-endian
 * integers, to an optional sink. Output goes through WriteByte or WriteBytes, which count bytes
 * even without a sink, so a run with none measures the size. Bits of an unfinished byte wait in
 * pendingByte until FlushBits, which must come before whole bytes are written.
 */
#include "swf/SwfBitWriter.h"

#include "swf/OSwfByteStreamInterface.h"
#include "swf/SwfException.h"

namespace swf {

void SwfBitWriter::WriteByte(uint8_t byte) {
    if (sink) {
        try {
            sink->WriteByte(byte);
        } catch (...) {
            throw SwfException(SwfErrorCode::SinkWriteFailed,
                               "Attempt to write a byte to the output stream failed.", this);
        }
    }
    // Reached only when the sink did not throw, so a refused byte is not counted.
    ++byteCount;
}

void SwfBitWriter::WriteBytes(const uint8_t* bytes, uint32_t count) {
    if (sink && count > 0) {
        try {
            sink->WriteBytes(bytes, count);
        } catch (...) {
            throw SwfException(SwfErrorCode::SinkWriteFailed,
                               "Attempt to write bytes to the output stream failed.", this);
        }
    }
    byteCount += count;
}

void SwfBitWriter::WriteU16(uint16_t value) {
    WriteByte(static_cast<uint8_t>(value));
    WriteByte(static_cast<uint8_t>(value >> 8));
}

void SwfBitWriter::WriteU32(uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) WriteByte(static_cast<uint8_t>(value >> shift));
}

void SwfBitWriter::WriteBits(uint32_t count, uint32_t value) {
    while (count > 0) {
        const uint32_t free = 8 - bitCount;
        if (count <= free) {
            const uint32_t bits = value & ((uint64_t{1} << count) - 1);
            pendingByte = static_cast<uint8_t>(pendingByte | (bits << (free - count)));
            bitCount += count;
            if (bitCount == 8) FlushBits();
            return;
        }
        // With bitCount 6 and the five bits 10110, free is 2: 10 completes this byte, and the
        // remaining 110 opens the next one as 11000000.
        pendingByte = static_cast<uint8_t>(pendingByte | ((value >> (count - free)) & ((1u << free) - 1)));
        bitCount = 8;
        FlushBits();
        count -= free;
        value &= static_cast<uint32_t>((uint64_t{1} << count) - 1);
    }
}

void SwfBitWriter::FlushBits() {
    if (bitCount == 0) return;
    const uint8_t byte = pendingByte;
    // Cleared before the write, so a throwing sink leaves no old bits behind.
    bitCount = 0;
    pendingByte = 0;
    WriteByte(byte);
}

void SwfBitWriter::BeginBits() {
    bitCount = 0;
    pendingByte = 0;
}

}  // namespace swf
