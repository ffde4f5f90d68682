/*
 * Decodes an encoded image through a memory stream that stays owned beside the bitmap.
 */
#include "OSImageFileInterface.h"

#include "DrawbotErrorReport.h"

namespace zelui::drawbot {

OSImageFileInterface::OSImageFileInterface(const void* data, std::uint32_t byteCount)
    : stream_(std::make_unique<IMemoryStream>(data, byteCount)) {
    Gdiplus::GpBitmap* bitmap = nullptr;
    checkStatus(gdip::GdipCreateBitmapFromStream(stream_.get(), &bitmap),
                DrawbotError::UnableToReadImageFile);
    bitmap_.reset(bitmap);
}

// bitmap_ sits in the base class, which is destroyed after stream_, hence the early reset.
OSImageFileInterface::~OSImageFileInterface() { bitmap_.reset(); }

}  // namespace zelui::drawbot
