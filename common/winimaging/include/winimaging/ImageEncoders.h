#pragma once

// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <cstdint>
#include <cwchar>
#include <vector>

namespace winimaging {

// GDI+'s encoder for a MIME type such as "image/png" or "image/jpeg"; false
// where GDI+ has none (or is not started).
inline bool findImageEncoder(const wchar_t* mimeType, CLSID& encoder) {
    UINT count = 0, size = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
    std::vector<std::uint8_t> buffer(size);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, size, encoders) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i) {
        if (std::wcscmp(encoders[i].MimeType, mimeType) != 0) continue;
        encoder = encoders[i].Clsid;
        return true;
    }
    return false;
}

}  // namespace winimaging
