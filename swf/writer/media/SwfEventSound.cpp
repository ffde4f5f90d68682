/*
 * Builds an event sound character around a DefineSound tag created in the constructor. Sample
 * bytes go to that tag at once, while the format fields and sample count are copied only when the
 * definition ends.
 */
#include "swf/SwfEventSound.h"

#include "swf/DefineSoundTag.h"
#include "swf/NewSwfTag.h"
#include "swf/OutOfMemory.h"

namespace swf {

SwfEventSound::SwfEventSound(SwfAnimation* movie) : SwfCharacter(movie) {
    auto tag = NewSwfTagAs<DefineSoundTag>(SwfTagCode::DefineSound);
    // Taken before the move, which empties the owning pointer.
    soundTag_ = tag.get();
    AddDefinitionTag(std::move(tag));
}

SwfEventSound::~SwfEventSound() = default;

void SwfEventSound::SetSoundData(const uint8_t* bytes, uint32_t length) {
    soundTag_->SetSampleData(bytes, length);
}

SwfSoundObject* SwfEventSound::NewSoundObject() {
    return ReportingOutOfMemory(this, [&] {
        ReserveOneMore(soundObjects_);
        soundObjects_.push_back(std::make_unique<SwfSoundObject>(characterId));
        return soundObjects_.back().get();
    });
}

void SwfEventSound::EndDefinition() {
    // A repeated call leaves the tag unchanged.
    if (state != Open) return;
    soundTag_->soundFormat = format;
    soundTag_->soundRate = rate;
    soundTag_->soundSize = size;
    soundTag_->soundType = type;
    soundTag_->sampleCount = sampleCount;
    state = Closed;
}

}  // namespace swf
