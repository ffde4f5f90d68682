#pragma once

#include <cstdint>

namespace swf {

// The byte sink every SWF record is written into.
class OSwfByteStream {
public:
    virtual ~OSwfByteStream() = default;
    // Bytes written so far.
    virtual int32_t Position() = 0;
    // Overwrites one earlier byte; writing continues from position + 1.
    virtual void WriteByteAt(uint8_t byte, int32_t position) = 0;
    virtual void WriteByte(uint8_t byte) = 0;
    virtual void WriteBytes(const uint8_t* data, uint32_t count) = 0;
};

}  // namespace swf
