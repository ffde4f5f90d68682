#pragma once

#include "swf/SwfCharacter.h"

#include <cstdint>

namespace swf {

// What the two bitmap characters share: their size in pixels.
class SwfBitmap : public SwfCharacter {
public:
    using SwfCharacter::SwfCharacter;

    virtual void SetSize(int32_t newWidth, int32_t newHeight) {
        width = newWidth;
        height = newHeight;
    }

    int32_t width = 0;
    int32_t height = 0;
};

}  // namespace swf
