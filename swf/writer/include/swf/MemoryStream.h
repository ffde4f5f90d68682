#pragma once

#include "swf/PositionableStream.h"

#include <vector>

namespace swf {

// A positionable stream over a growable byte vector; writing past the end grows it.
class MemoryStream : public PositionableStream {
public:
    uint32_t Read(void* buffer, uint32_t size) override;
    void Write(const void* data, uint32_t size) override;
    int64_t Mark() override { return position_; }
    void Seek(int64_t position, SeekOrigin origin) override;

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    static StreamMaker Maker();

private:
    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
};

}  // namespace swf
