/*
 * Wraps the caller's pixel memory in a GDI+ bitmap that uses it in place, so the base class can
 * serve it like other images.
 */
#include "OSImageBufferInterface.h"

#include "DrawbotErrorReport.h"

namespace zelui::drawbot {

OSImageBufferInterface::OSImageBufferInterface(long width, long height, long stride,
                                               Gdiplus::PixelFormat format, void* pixels) {
    Gdiplus::GpBitmap* bitmap = nullptr;
    checkStatus(
        gdip::GdipCreateBitmapFromScan0(width, height, stride, format, static_cast<BYTE*>(pixels), &bitmap),
        DrawbotError::UnableToCreateImageBuffer);
    bitmap_.reset(bitmap);
}

}  // namespace zelui::drawbot
