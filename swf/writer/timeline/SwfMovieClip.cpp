/*
 * Turns a clip's own frames into the content of one sprite tag, created empty with the clip and
 * filled by EndDefinition. The clip is both a character and the sequence owning the frames, so the
 * sprite can point at their tags.
 */
#include "swf/SwfMovieClip.h"

#include "swf/DefineSpriteTag.h"
#include "swf/NewSwfTag.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfException.h"

namespace swf {

SwfMovieClip::SwfMovieClip(SwfAnimation* movie) : SwfCharacter(movie), SwfFrameSequence(movie) {
    auto tag = NewSwfTagAs<DefineSpriteTag>(SwfTagCode::DefineSprite);
    spriteTag_ = tag.get();
    AddDefinitionTag(std::move(tag));
}

void SwfMovieClip::EndDefinition() {
    // Ending a clip that was not begun, or was already ended, does nothing.
    if (state != Open) return;
    if (FrameCount() > UINT16_MAX) {
        throw SwfException(SwfErrorCode::LimitExceeded, "A movie clip holds at most 65535 frames.",
                           static_cast<SwfCharacter*>(this));
    }
    std::vector<SwfTag*> frameTags = GatherTags();
    auto end = NewSwfTag(ToCode(SwfTagCode::End));
    ReportingOutOfMemory(static_cast<SwfCharacter*>(this), [&] {
        frameTags.push_back(end.get());
        ReserveOneMore(spriteTag_->ownedTags);
    });
    // Nothing below can fail: the sprite is filled whole or not at all.
    spriteTag_->tags = std::move(frameTags);
    // The frames own the other tags; End has no frame, so the sprite keeps it.
    spriteTag_->ownedTags.push_back(std::move(end));
    spriteTag_->frameCount = static_cast<uint16_t>(FrameCount());
    if (movie) {
        if (auto self = movie->RemoveCharacter(this)) movie->AddCharacter(std::move(self));
    }
    state = Closed;
}

}  // namespace swf
