/*
 * Builds a video stream character whose tag is made in the constructor but receives size, frame
 * count, filters and codec at the end of the definition.
 */
#include "swf/SwfVideoStream.h"

#include "swf/DefineVideoStreamTag.h"
#include "swf/NewSwfTag.h"

namespace swf {

SwfVideoStream::SwfVideoStream(SwfAnimation* movie) : SwfCharacter(movie) {
    auto tag = NewSwfTagAs<DefineVideoStreamTag>(SwfTagCode::DefineVideoStream);
    videoTag_ = tag.get();
    AddDefinitionTag(std::move(tag));
}

void SwfVideoStream::EndDefinition() {
    // Once Closed, changed fields no longer reach the tag.
    if (state != Open) return;
    videoTag_->width = width;
    videoTag_->height = height;
    videoTag_->frameCount = frameCount;
    videoTag_->deblocking = deblocking;
    videoTag_->smoothing = smoothing;
    videoTag_->codecId = codecId;
    state = Closed;
}

}  // namespace swf
