#pragma once

#include "swf/OSwfByteStreamInterface.h"

#include <vector>

namespace swf {

// A sink over a growable byte vector, for records that must know their own size before they are
// written (the Push action).
class OStreamBuffer : public OSwfByteStream {
public:
    int32_t Position() override { return position_; }
    void WriteByteAt(uint8_t byte, int32_t position) override;
    void WriteByte(uint8_t byte) override;
    void WriteBytes(const uint8_t* data, uint32_t count) override;

    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    int32_t position_ = 0;
};

}  // namespace swf
