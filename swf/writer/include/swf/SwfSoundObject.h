#pragma once

#include "swf/TagSoundInfo.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace swf {

// One way of playing an event sound: the sound's id, and the in and out points, loop count and
// volume envelope the frames' StartSound and StopSound carry.
class SwfSoundObject {
public:
    explicit SwfSoundObject(int32_t soundId) : soundId(soundId) {}

    void SetSoundId(int32_t id) { soundId = id; }
    void SetInPoint(uint32_t samples) { inPoint = samples; }
    void SetOutPoint(uint32_t samples) { outPoint = samples; }
    void SetLoopCount(int32_t count) { loopCount = count; }
    void AddEnvelopePoint(uint32_t position, uint16_t leftLevel, uint16_t rightLevel);
    // The sound information of a StartSound tag with the synchronisation flags.
    void FillSoundInfo(TagSoundInfo& info, uint8_t syncFlags) const;

    int32_t soundId;
    std::optional<uint32_t> inPoint;
    std::optional<uint32_t> outPoint;
    int32_t loopCount = 0;
    std::vector<TagSoundEnvelope> envelope;
};

}  // namespace swf
