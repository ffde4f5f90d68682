#include "PngWriter.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace lintel {
namespace {

bool pngEncoder(CLSID& clsid) {
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    if (size == 0) return false;
    std::vector<std::uint8_t> buffer(size);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, size, encoders) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i) {
        if (std::wcscmp(encoders[i].MimeType, L"image/png") != 0) continue;
        clsid = encoders[i].Clsid;
        return true;
    }
    return false;
}

}  // namespace

bool writePng(Gdiplus::Bitmap& bitmap, const wchar_t* path) {
    CLSID encoder;
    if (!path || !pngEncoder(encoder)) return false;
    const std::wstring partial = std::wstring(path) + L".partial";
    if (bitmap.Save(partial.c_str(), &encoder, nullptr) == Gdiplus::Ok &&
        MoveFileExW(partial.c_str(), path, MOVEFILE_REPLACE_EXISTING))
        return true;
    DeleteFileW(partial.c_str());
    return false;
}

}  // namespace lintel
