#pragma once

#include "swf/SwfCharacter.h"

#include <cstdint>

namespace swf {

class DefineVideoStreamTag;

// A video stream character, written as DefineVideoStream; its frames arrive from outside the
// movie.
class SwfVideoStream : public SwfCharacter {
public:
    explicit SwfVideoStream(SwfAnimation* movie);

    void SetDimensions(int32_t newWidth, int32_t newHeight) {
        width = newWidth;
        height = newHeight;
    }
    // Hands the fields to the tag, which checks them when written.
    void EndDefinition() override;

    DefineVideoStreamTag* videoTag() const { return videoTag_; }

    int32_t width = 0;
    int32_t height = 0;
    int32_t frameCount = 0;
    int32_t deblocking = 0;
    int32_t smoothing = 0;
    int32_t codecId = 0;

private:
    DefineVideoStreamTag* videoTag_ = nullptr;
};

}  // namespace swf
