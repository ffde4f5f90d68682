#pragma once

#include "swf/SwfCharacter.h"
#include "swf/SwfSoundObject.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace swf {

class DefineSoundTag;

// An event sound: its format and samples, written as DefineSound, and the sound objects through
// which frames start and stop it. It is never placed.
class SwfEventSound : public SwfCharacter {
public:
    explicit SwfEventSound(SwfAnimation* movie);
    ~SwfEventSound() override;

    void SetSoundFormat(int32_t value) { format = value; }
    void SetSoundRate(int32_t value) { rate = value; }
    void SetSoundSize(int32_t value) { size = value; }
    void SetSoundType(int32_t value) { type = value; }
    void SetSampleCount(int32_t value) { sampleCount = value; }
    // The samples become a copy of the bytes, replacing the earlier ones.
    void SetSoundData(const uint8_t* bytes, uint32_t length);
    SwfSoundObject* NewSoundObject();
    SwfObject* NewObject() override { return nullptr; }
    // Hands the format and sample count to the DefineSound tag, which checks them when written.
    void EndDefinition() override;

    DefineSoundTag* soundTag() const { return soundTag_; }
    const std::vector<std::unique_ptr<SwfSoundObject>>& soundObjects() const { return soundObjects_; }

    int32_t format = 0;
    int32_t rate = 0;
    int32_t size = 0;
    int32_t type = 0;
    int32_t sampleCount = 0;

private:
    DefineSoundTag* soundTag_ = nullptr;
    std::vector<std::unique_ptr<SwfSoundObject>> soundObjects_;
};

}  // namespace swf
