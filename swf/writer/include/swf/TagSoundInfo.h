#pragma once

#include "swf/SwfSerializeable.h"

#include <cstdint>
#include <vector>

namespace swf {

class TagSoundInfo;

// One point of a sound's volume envelope: a position in 44 kHz samples and the two levels.
class TagSoundEnvelope : public SwfSerializeable {
public:
    TagSoundEnvelope() = default;
    TagSoundEnvelope(uint32_t position, uint16_t leftLevel, uint16_t rightLevel)
        : position(position), leftLevel(leftLevel), rightLevel(rightLevel) {}

    // Appends a copy of the point to the info's envelope and raises its has-envelope flag.
    void AddTo(TagSoundInfo& info) const;
    void Write(SwfBitWriter& writer) override;

    uint32_t position = 0;
    uint16_t leftLevel = 0;
    uint16_t rightLevel = 0;
};

// How a sound starts: the synchronisation, in and out points, loops and envelope. The loop
// count and the number of envelope points are checked when written: more than their fields hold
// ends the write with LimitExceeded.
class TagSoundInfo : public SwfSerializeable {
public:
    // infoFlags
    static constexpr uint8_t kHasEnvelope = 0x08;
    static constexpr uint8_t kHasLoops = 0x04;
    static constexpr uint8_t kHasOutPoint = 0x02;
    static constexpr uint8_t kHasInPoint = 0x01;
    // syncFlags
    static constexpr uint8_t kSyncStop = 0x02;
    static constexpr uint8_t kSyncNoMultiple = 0x01;

    void Write(SwfBitWriter& writer) override;

    uint8_t infoFlags = 0;
    uint8_t syncFlags = 0;
    uint32_t inPoint = 0;
    uint32_t outPoint = 0;
    int64_t loopCount = 0;
    std::vector<TagSoundEnvelope> envelope;
};

}  // namespace swf
