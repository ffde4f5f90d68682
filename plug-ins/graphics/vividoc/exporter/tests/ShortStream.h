// A memory stream that takes only so many bytes, then fails every write: an
// output that runs out part-way.
#pragma once

#include "lintel/ITSStream.h"

#include <algorithm>
#include <cstdint>

namespace vividoc_testing {

class ShortStream final : public CStreamWrite {
public:
    ShortStream(IXferBytes* bytes, std::uint32_t room) : CStreamWrite(bytes), room_(room) {}
    std::uint32_t Write(const void* buffer, std::uint32_t count) override {
        const std::uint32_t taken = std::min(count, room_);
        room_ -= taken;
        const std::uint32_t written = taken ? CStreamWrite::Write(buffer, taken) : 0;
        if (written < count) SetState(kStreamBad);
        return written;
    }

private:
    std::uint32_t room_;
};

}  // namespace vividoc_testing
