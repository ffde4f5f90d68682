/*
 * Asks GDI+ for the bitmap's size on each call and turns a failing status into 0 rather than
 * reporting it.
 */
#include "OSImageInterface.h"

namespace zelui::drawbot {

std::uint32_t OSImageInterface::GetWidth() {
    UINT width = 0;
    if (gdip::GdipGetImageWidth(bitmap_.get(), &width) != Gdiplus::Ok) return 0;
    return width;
}

std::uint32_t OSImageInterface::GetHeight() {
    UINT height = 0;
    if (gdip::GdipGetImageHeight(bitmap_.get(), &height) != Gdiplus::Ok) return 0;
    return height;
}

}  // namespace zelui::drawbot
