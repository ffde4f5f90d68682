#pragma once

#include "swf/SwfTag.h"
#include "swf/TagSoundInfo.h"

namespace swf {

// StartSound: starts or stops the event sound whose id the tag carries.
class StartSoundTag : public SwfControlTag {
public:
    void Write(SwfBitWriter& writer) override;
    void AddReferencedIds(std::vector<uint16_t>& ids) const override { ids.push_back(characterId); }

    TagSoundInfo soundInfo;
};

}  // namespace swf
