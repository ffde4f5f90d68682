#pragma once

#include "GdiPlus.h"
#include "IMemoryStream.h"
#include "canvas_drawbot/DrawingResources.h"

#include <memory>

namespace zelui::drawbot {

// An image over a GDI+ bitmap; also the image of bitmap surfaces.
class OSImageInterface : public ImageInterface {
public:
    explicit OSImageInterface(gdip::BitmapPtr bitmap) : bitmap_(std::move(bitmap)) {}

    // A size that cannot be read answers 0.
    std::uint32_t GetWidth() override;
    std::uint32_t GetHeight() override;

    Gdiplus::GpBitmap* bitmap() const { return bitmap_.get(); }

protected:
    OSImageInterface() = default;
    gdip::BitmapPtr bitmap_;
};

// An image decoded from bytes. GDI+ may read the stream again while the bitmap
// lives, so the bitmap goes first and the stream after it.
class OSImageFileInterface : public OSImageInterface {
public:
    // Reports "Unable to read image file." for bytes GDI+ cannot decode.
    OSImageFileInterface(const void* data, std::uint32_t byteCount);
    ~OSImageFileInterface() override;

private:
    std::unique_ptr<IMemoryStream> stream_;
};

// An image over the caller's pixels, which must stay valid while it lives.
class OSImageBufferInterface : public OSImageInterface {
public:
    OSImageBufferInterface(long width, long height, long stride, Gdiplus::PixelFormat format, void* pixels);
};

}  // namespace zelui::drawbot
