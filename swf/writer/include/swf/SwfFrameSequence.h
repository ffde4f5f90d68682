#pragma once

#include "swf/SwfFrame.h"

#include <memory>
#include <vector>

namespace swf {

class SwfAnimation;
class SwfTag;

// A timeline: the movie's, or a movie clip's.
class SwfFrameSequence {
public:
    explicit SwfFrameSequence(SwfAnimation* owner) : owner(owner) {}
    SwfFrameSequence(const SwfFrameSequence&) = delete;
    SwfFrameSequence& operator=(const SwfFrameSequence&) = delete;

    // A new last frame; the main timeline's frames may make characters, a clip's may not.
    SwfFrame* NewFrame(bool openForDefinitions);
    // The frames in timeline order, in a list of the caller's.
    std::vector<SwfFrame*> GetFrames() const;
    // The tags of every frame in timeline order, in a list of the caller's.
    std::vector<SwfTag*> GatherTags();

    size_t FrameCount() const { return frames_.size(); }
    // The frame before the newest one, or null while the timeline has fewer than two.
    SwfFrame* FrameBeforeLast() const {
        return frames_.size() < 2 ? nullptr : frames_[frames_.size() - 2].get();
    }

    SwfAnimation* owner;

private:
    std::vector<std::unique_ptr<SwfFrame>> frames_;
    std::vector<SwfFrame*> gatherOrder_;
    int32_t nextFrameNumber_ = 0;
};

}  // namespace swf
