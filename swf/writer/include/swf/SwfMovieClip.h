#pragma once

#include "swf/SwfCharacter.h"
#include "swf/SwfFrameSequence.h"

namespace swf {

class DefineSpriteTag;

// A character with a timeline of its own, written as a DefineSprite tag that carries its frames'
// tags.
class SwfMovieClip : public SwfCharacter, public SwfFrameSequence {
public:
    explicit SwfMovieClip(SwfAnimation* movie);

    // A new last frame of the clip. A clip's frames never make characters: every character a
    // clip shows belongs to the movie.
    SwfFrame* NewFrame() { return SwfFrameSequence::NewFrame(false); }
    // Copies the frames' tags and an End tag into the sprite and moves the clip to the end of the
    // movie's definitions, after every character its frames use. Only an open clip is built; one
    // of more than 65535 frames raises LimitExceeded and stays open.
    void EndDefinition() override;

    DefineSpriteTag& spriteTag() const { return *spriteTag_; }

private:
    DefineSpriteTag* spriteTag_;
};

}  // namespace swf
