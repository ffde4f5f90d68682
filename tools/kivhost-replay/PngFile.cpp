/*
 * Copies the caller's pixels into a GDI+ bitmap, swapping the byte order on the way, and saves it
 * as PNG. GDI+ is started and shut down within each call, and any failing stage makes the result
 * false.
 */
#include "PngFile.h"

#include "winimaging/ImageEncoders.h"

namespace replay {
namespace {

using namespace Gdiplus;

}  // namespace

bool writePng(const std::filesystem::path& file, const std::uint8_t* argb, int width, int height,
              int byteWidth) {
    ULONG_PTR token = 0;
    GdiplusStartupInput input;
    if (GdiplusStartup(&token, &input, nullptr) != Ok) return false;
    bool written = false;
    {
        // Lives in an inner scope because GDI+ objects must be destroyed before GdiplusShutdown.
        Bitmap bitmap(width, height, PixelFormat32bppARGB);
        BitmapData data;
        Rect all(0, 0, width, height);
        CLSID png;
        if (bitmap.LockBits(&all, ImageLockModeWrite, PixelFormat32bppARGB, &data) == Ok) {
            for (int y = 0; y < height; ++y) {
                const std::uint8_t* in = argb + size_t(y) * byteWidth;
                // Source and bitmap rows each advance by their own stride, so padding in either is
                // skipped.
                auto* out = static_cast<std::uint8_t*>(data.Scan0) + size_t(y) * data.Stride;
                // GDI+ keeps B, G, R, A in memory.
                for (int x = 0; x < width; ++x, in += 4, out += 4) {
                    // Reverses the four bytes: opaque red FF FF 00 00 becomes 00 00 FF FF.
                    out[0] = in[3];
                    out[1] = in[2];
                    out[2] = in[1];
                    out[3] = in[0];
                }
            }
            bitmap.UnlockBits(&data);
            // Saving comes after UnlockBits, which hands the written pixels back to the bitmap.
            written = winimaging::findImageEncoder(L"image/png", png) &&
                      bitmap.Save(file.c_str(), &png, nullptr) == Ok;
        }
    }
    GdiplusShutdown(token);
    return written;
}

}  // namespace replay
