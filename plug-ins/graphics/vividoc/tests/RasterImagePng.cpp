/*
 * Copies a host image's pixels into a GDI+ bitmap and saves that as PNG. WriteImagePng first has
 * ReadPixels fetch the size, layout and row pointer through host procedures, then starts GDI+,
 * lets Encode convert and save, and shuts GDI+ down. An image that is refused thus never starts
 * GDI+.
 */
#include "RasterImagePng.h"

#include "FilledImages.h"
#include "kiv/kiv_rov.h"
#include "winimaging/ImageEncoders.h"

#include <cstdint>

namespace vividoc_testing {
namespace {

using namespace Gdiplus;
using kivhost_testing::hostProcedure;

// Borrows the rows from the host's buffer and frees nothing. byteWidth is the distance between
// rows, which may exceed width times the bytes per pixel.
struct Pixels {
    const std::uint8_t* rows = nullptr;
    KIVInt32 width = 0, height = 0, byteWidth = 0, bitsPerPixel = 0;
};

bool ReadPixels(const vividoc::CROVImage& image, Pixels& out) {
    if (image.empty()) return false;
    KIVInt32 bounds[4] = {};
    KIVSharedBuff buffer = nullptr;
    const char* rows = "ROVImageInterface";
    // A nonzero code from one call ends the chain, so the buffer is asked for only once the layout
    // is known.
    if (hostProcedure<ROVImageGetBounds>(rows, "ROVImageGetBounds")(image.get(), bounds) ||
        hostProcedure<ROVImageGetByteWidth>(rows, "ROVImageGetByteWidth")(image.get(), &out.byteWidth) ||
        hostProcedure<ROVImageGetBitsPerPixelV2>(rows, "ROVImageGetBitsPerPixelV2")(image.get(),
                                                                                  &out.bitsPerPixel) ||
        hostProcedure<ROVImageGetSharedBuffer>(rows, "ROVImageGetSharedBuffer")(image.get(), &buffer) ||
        buffer == nullptr)
        return false;
    out.rows = static_cast<const std::uint8_t*>(
        hostProcedure<KIVSharedBuffGetBufferProc>("KIVSharedBuffInterface", "KIVSharedBuffGetBufferProc")(buffer));
    // Bounds 10, 20, 110, 70 give 100 by 50.
    out.width = bounds[2] - bounds[0];
    out.height = bounds[3] - bounds[1];
    return out.rows && out.width > 0 && out.height > 0 && (out.bitsPerPixel == 24 || out.bitsPerPixel == 32);
}

bool Encode(const Pixels& pixels, const std::filesystem::path& file) {
    const bool alpha = pixels.bitsPerPixel == 32;
    const PixelFormat format = alpha ? PixelFormat32bppARGB : PixelFormat24bppRGB;
    Bitmap bitmap(pixels.width, pixels.height, format);
    BitmapData data;
    Rect all(0, 0, pixels.width, pixels.height);
    if (bitmap.LockBits(&all, ImageLockModeWrite, format, &data) != Ok) return false;
    const int step = alpha ? 4 : 3;
    for (int y = 0; y < pixels.height; ++y) {
        const std::uint8_t* in = pixels.rows + std::size_t(y) * pixels.byteWidth;
        // GDI+ pads rows to four bytes: 5 pixels of 24 bits take 15 bytes but a Stride of 16, so
        // each side steps by its own row length.
        auto* out = static_cast<std::uint8_t*>(data.Scan0) + std::size_t(y) * data.Stride;
        // The host keeps A, R, G, B (or R, G, B); GDI+ B, G, R (, A).
        for (int x = 0; x < pixels.width; ++x, in += step, out += step) {
            const std::uint8_t* rgb = alpha ? in + 1 : in;
            out[0] = rgb[2];
            out[1] = rgb[1];
            out[2] = rgb[0];
            if (alpha) out[3] = in[0];
        }
    }
    // Unlocking hands the written pixels to the bitmap, so it must come before Save.
    bitmap.UnlockBits(&data);
    CLSID png;
    return winimaging::findImageEncoder(L"image/png", png) && bitmap.Save(file.c_str(), &png, nullptr) == Ok;
}

}  // namespace

bool WriteImagePng(const vividoc::CROVImage& image, const std::filesystem::path& file) {
    Pixels pixels;
    if (!ReadPixels(image, pixels)) return false;
    ULONG_PTR token = 0;
    GdiplusStartupInput input;
    if (GdiplusStartup(&token, &input, nullptr) != Ok) return false;
    // The Bitmap lives inside Encode and is destroyed on return, as it must be before
    // GdiplusShutdown.
    const bool written = Encode(pixels, file);
    GdiplusShutdown(token);
    return written;
}

}  // namespace vividoc_testing
