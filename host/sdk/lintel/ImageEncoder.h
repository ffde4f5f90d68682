#pragma once

// The host's one way to encode pictures: GDI+'s encoders, found by MIME type.
// Every image the host writes (PNG files, the image writer's streams) goes
// through here.
#include "winimaging/ImageEncoders.h"

#include <cstdint>
#include <vector>

namespace lintel {

// GDI+ started for as long as the object lives (GDI+ counts its starts).
class GdiPlusSession {
public:
    GdiPlusSession();
    ~GdiPlusSession();
    GdiPlusSession(const GdiPlusSession&) = delete;
    GdiPlusSession& operator=(const GdiPlusSession&) = delete;
    bool started() const { return token_ != 0; }

private:
    ULONG_PTR token_ = 0;
};

using winimaging::findImageEncoder;

// The bitmap encoded in memory; JPEG quality 0 to 100, or the encoder's own
// default when negative. Empty on failure.
std::vector<std::uint8_t> encodeImage(Gdiplus::Bitmap& bitmap, const wchar_t* mimeType, int jpegQuality = -1);

}  // namespace lintel
