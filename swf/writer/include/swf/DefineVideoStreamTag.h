#pragma once

#include "swf/SwfTag.h"

#include <cstdint>

namespace swf {

// DefineVideoStream. The fields are kept as given and checked when written: a value its field
// cannot hold ends the write with LimitExceeded.
class DefineVideoStreamTag : public SwfDefinitionTag {
public:
    void Write(SwfBitWriter& writer) override;

    int32_t width = 0;       // 16 bits
    int32_t height = 0;      // 16 bits
    int32_t frameCount = 0;  // 16 bits
    int32_t deblocking = 0;  // 3 bits
    int32_t smoothing = 0;   // 1 bit
    int32_t codecId = 0;     // 8 bits
};

}  // namespace swf
