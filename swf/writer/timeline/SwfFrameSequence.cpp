/*
 * Creates and owns a timeline's frames and gathers their tags into one list of bare pointers,
 * valid while the frames keep those tags.
 */
#include "swf/SwfFrameSequence.h"

#include "swf/OutOfMemory.h"

namespace swf {

SwfFrame* SwfFrameSequence::NewFrame(bool openForDefinitions) {
    return ReportingOutOfMemory(this, [&] {
        // Both lists get room first, so once the frame is built neither push can fail and leave
        // them out of step; the number advances last.
        ReserveOneMore(frames_);
        ReserveOneMore(gatherOrder_);
        auto frame = std::make_unique<SwfFrame>(owner, this, openForDefinitions, nextFrameNumber_);
        SwfFrame* made = frame.get();
        frames_.push_back(std::move(frame));
        gatherOrder_.push_back(made);
        ++nextFrameNumber_;
        return made;
    });
}

std::vector<SwfFrame*> SwfFrameSequence::GetFrames() const {
    return ReportingOutOfMemory(this, [&] {
        std::vector<SwfFrame*> frames;
        frames.reserve(frames_.size());
        for (const auto& frame : frames_) frames.push_back(frame.get());
        return frames;
    });
}

std::vector<SwfTag*> SwfFrameSequence::GatherTags() {
    std::vector<SwfTag*> tags;
    for (SwfFrame* frame : gatherOrder_) frame->GatherInto(tags);
    return tags;
}

}  // namespace swf
