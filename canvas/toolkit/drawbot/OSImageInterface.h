#pragma once

#include "GdiPlus.h"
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

}  // namespace zelui::drawbot
