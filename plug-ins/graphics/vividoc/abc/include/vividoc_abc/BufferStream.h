#pragma once

#include "vividoc_abc/Stream.h"

#include <cstdint>
#include <vector>

namespace orsk {

// Appends to a byte array its creator owns and keeps after the stream is gone.
class BufferStream : public Stream {
public:
    explicit BufferStream(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    void Write(const void* bytes, std::size_t count) override;

private:
    std::vector<std::uint8_t>& bytes_;
};

}  // namespace orsk
