#pragma once

#include "swf/SwfTag.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace swf {

// DefineSprite: a movie clip's id, frame count and the tags of its frames, each written with its
// header. The frames' tags belong to the frames; the sprite owns only what it adds itself (the End
// tag that closes its list).
class DefineSpriteTag : public SwfDefinitionTag {
public:
    void Write(SwfBitWriter& writer) override;
    void AddReferencedIds(std::vector<uint16_t>& ids) const override;

    uint16_t frameCount = 0;
    std::vector<SwfTag*> tags;
    std::vector<std::unique_ptr<SwfTag>> ownedTags;
};

}  // namespace swf
