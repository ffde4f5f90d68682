#pragma once

#include "swf/SwfTag.h"

#include <cstdint>
#include <vector>

namespace swf {

// SoundStreamHead and SoundStreamHead2: the format of a streamed sound. No latency field is
// written, whatever the compression. The movie model makes none.
class SoundStreamHeadTag : public SwfDefinitionTag {
public:
    void Write(SwfBitWriter& writer) override;

    uint8_t playbackRate = 0;       // 2 bits
    uint8_t playbackSize = 0;       // 1 bit
    uint8_t playbackType = 0;       // 1 bit
    uint8_t streamCompression = 0;  // 4 bits
    uint8_t streamRate = 0;         // 2 bits
    uint8_t streamSize = 0;         // 1 bit
    uint8_t streamType = 0;         // 1 bit
    uint16_t streamSampleCount = 0;
};

// SoundStreamBlock: one block of a streamed sound's data, as it stands.
class SoundStreamBlockTag : public SwfDefinitionTag {
public:
    void Write(SwfBitWriter& writer) override;

    std::vector<uint8_t> blockData;
};

}  // namespace swf
