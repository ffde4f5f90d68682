/*
 * Loads a picture file twice over: once as raw bytes, kept for callers that want the original
 * stream, and once through GDI+, whose pixels are repacked into tight rows. A failure can leave
 * the result partly filled, so callers go by the return value.
 */
#include "ImageFiles.h"

#include "GdiPlusPaths.h"

#include <cstdio>

namespace kivhost {

using namespace Gdiplus;

namespace {

bool readWholeFile(const wchar_t* path, std::vector<std::uint8_t>& bytes) {
    std::FILE* file = _wfopen(path, L"rb");
    if (file == nullptr) return false;
    std::uint8_t chunk[65536];
    size_t got = 0;
    // A zero count means either the end or an error, which ferror tells apart afterwards.
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    const bool read = !std::ferror(file);
    std::fclose(file);
    return read;
}

}  // namespace

bool isJpegData(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() > 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

bool loadPicture(const wchar_t* path, LoadedPicture& picture) {
    if (path == nullptr || !readWholeFile(path, picture.file)) return false;
    startGdiPlus();
    Bitmap bitmap(path);
    if (bitmap.GetLastStatus() != Ok) return false;
    picture.width = static_cast<int>(bitmap.GetWidth());
    picture.height = static_cast<int>(bitmap.GetHeight());
    if (picture.width <= 0 || picture.height <= 0) return false;
    picture.alpha = IsAlphaPixelFormat(bitmap.GetPixelFormat()) != FALSE;
    BitmapData data;
    Rect all(0, 0, picture.width, picture.height);
    // Asking for 32-bit ARGB makes GDI+ convert whatever the file holds, so one loop serves all
    // formats. Bytes 10, 20, 30, 255 come out as 255, 30, 20, 10 with alpha, or 30, 20, 10
    // without.
    if (bitmap.LockBits(&all, ImageLockModeRead, PixelFormat32bppARGB, &data) != Ok) return false;
    const size_t bytes = picture.alpha ? 4 : 3;
    picture.rows.resize(size_t(picture.width) * picture.height * bytes);
    std::uint8_t* out = picture.rows.data();
    for (int y = 0; y < picture.height; ++y) {
        // GDI+ holds B, G, R, A in memory.
        const auto* in = static_cast<const std::uint8_t*>(data.Scan0) + size_t(y) * data.Stride;
        for (int x = 0; x < picture.width; ++x, in += 4) {
            if (picture.alpha) *out++ = in[3];
            *out++ = in[2];
            *out++ = in[1];
            *out++ = in[0];
        }
    }
    bitmap.UnlockBits(&data);
    return true;
}

}  // namespace kivhost
