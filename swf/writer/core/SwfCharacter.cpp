/*
 * A character takes its id from its movie, when it has one, and owns its definition tags.
 * GetDefinitionTags hands out plain pointers that live no longer than the character.
 */
#include "swf/SwfCharacter.h"

#include "swf/OutOfMemory.h"
#include "swf/SwfAnimation.h"

namespace swf {

SwfCharacter::SwfCharacter(SwfAnimation* movie) : movie(movie) {
    if (movie) characterId = movie->TakeCharacterId();
}

SwfObject* SwfCharacter::NewObject() { return AddObject<SwfObject>(); }

std::vector<SwfTag*> SwfCharacter::GetDefinitionTags() const {
    return ReportingOutOfMemory(this, [&] {
        std::vector<SwfTag*> tags;
        tags.reserve(definitionTags.size());
        for (const auto& tag : definitionTags) tags.push_back(tag.get());
        return tags;
    });
}

SwfTag& SwfCharacter::AddDefinitionTag(std::unique_ptr<SwfTag> tag) {
    // The tag copies the id, so it must be non-null and characterId already final.
    tag->characterId = characterId;
    ReportingOutOfMemory(this, [&] { definitionTags.push_back(std::move(tag)); });
    return *definitionTags.back();
}

}  // namespace swf
