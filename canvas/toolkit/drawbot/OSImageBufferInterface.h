#pragma once

#include "OSImageInterface.h"

namespace zelui::drawbot {

// An image over the caller's pixels, which must stay valid while it lives.
class OSImageBufferInterface : public OSImageInterface {
public:
    OSImageBufferInterface(long width, long height, long stride, Gdiplus::PixelFormat format, void* pixels);
};

}  // namespace zelui::drawbot
