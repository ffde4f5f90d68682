#pragma once

#include "IMemoryStream.h"
#include "OSImageInterface.h"

#include <memory>

namespace zelui::drawbot {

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

}  // namespace zelui::drawbot
