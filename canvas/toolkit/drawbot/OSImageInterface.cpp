#include "OSImageInterface.h"

#include "DrawbotErrorReport.h"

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

OSImageFileInterface::OSImageFileInterface(const void* data, std::uint32_t byteCount)
    : stream_(std::make_unique<IMemoryStream>(data, byteCount)) {
    Gdiplus::GpBitmap* bitmap = nullptr;
    checkStatus(gdip::GdipCreateBitmapFromStream(stream_.get(), &bitmap),
                DrawbotError::UnableToReadImageFile);
    bitmap_.reset(bitmap);
}

OSImageFileInterface::~OSImageFileInterface() { bitmap_.reset(); }

OSImageBufferInterface::OSImageBufferInterface(long width, long height, long stride,
                                               Gdiplus::PixelFormat format, void* pixels) {
    Gdiplus::GpBitmap* bitmap = nullptr;
    checkStatus(
        gdip::GdipCreateBitmapFromScan0(width, height, stride, format, static_cast<BYTE*>(pixels), &bitmap),
        DrawbotError::UnableToCreateImageBuffer);
    bitmap_.reset(bitmap);
}

}  // namespace zelui::drawbot
