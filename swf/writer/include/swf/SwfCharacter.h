#pragma once

#include "swf/SwfDefinition.h"
#include "swf/SwfTag.h"

#include <memory>
#include <vector>

namespace swf {

class SwfAnimation;

// A definition with a character id from the movie's counter and the tags that define it.
class SwfCharacter : public SwfDefinition {
public:
    // Takes the movie's next character id; raises LimitExceeded when the ids are used up.
    explicit SwfCharacter(SwfAnimation* movie);

    // The definition tags in writing order, in a list of the caller's.
    std::vector<SwfTag*> GetDefinitionTags() const;

    SwfAnimation* movie = nullptr;
    const void* owner = nullptr;  // the movie or the frame that made the character
    std::vector<std::unique_ptr<SwfTag>> definitionTags;
    uint16_t characterId = 0;

protected:
    // Gives the tag this character's id and appends it; answers the tag.
    SwfTag& AddDefinitionTag(std::unique_ptr<SwfTag> tag);
};

}  // namespace swf
