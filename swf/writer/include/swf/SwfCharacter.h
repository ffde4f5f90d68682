#pragma once

#include "swf/OutOfMemory.h"
#include "swf/SwfDefinition.h"
#include "swf/SwfObject.h"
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

    // A new instance of the character, to be placed with it; the character owns it.
    virtual SwfObject* NewObject();

    // The definition tags in writing order, in a list of the caller's.
    std::vector<SwfTag*> GetDefinitionTags() const;

    SwfAnimation* movie = nullptr;
    const void* owner = nullptr;  // the movie or the frame that made the character
    std::vector<std::unique_ptr<SwfTag>> definitionTags;
    uint16_t characterId = 0;
    std::vector<std::unique_ptr<SwfObject>> objects;

protected:
    // Registers an instance made by this character and answers it.
    template <typename Object>
    Object* AddObject() {
        return ReportingOutOfMemory(this, [&] {
            ReserveOneMore(objects);
            auto object = std::make_unique<Object>(this);
            object->stateFlags |= SwfObject::kPlaceWithCharacter;
            Object* made = object.get();
            objects.push_back(std::move(object));
            return made;
        });
    }

    // Gives the tag this character's id and appends it; answers the tag.
    SwfTag& AddDefinitionTag(std::unique_ptr<SwfTag> tag);
};

}  // namespace swf
