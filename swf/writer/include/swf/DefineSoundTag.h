#pragma once

#include "swf/SwfTag.h"

#include <cstdint>
#include <vector>

namespace swf {

// DefineSound: an event sound's format and samples. The format fields are kept as given and
// checked when written: a value its 4-, 2- or 1-bit field cannot hold, or a sample count outside
// 32 unsigned bits, ends the write with LimitExceeded.
class DefineSoundTag : public SwfDefinitionTag {
public:
    void SetSampleData(const uint8_t* bytes, uint32_t size);
    void Write(SwfBitWriter& writer) override;

    int32_t soundFormat = 0;  // 4 bits
    int32_t soundRate = 0;    // 2 bits
    int32_t soundSize = 0;    // 1 bit
    int32_t soundType = 0;    // 1 bit
    int64_t sampleCount = 0;
    std::vector<uint8_t> sampleData;
};

}  // namespace swf
