// The host's drawing ports as the host and tests make them.
#include "GdiPlusPort.h"
#include "PngWriter.h"
#include "RecordingPort.h"
#include "lintel/inspect/DrawingControl.h"

#include <cstring>

using lintel::GdiPlusPort;
using lintel::RecordingPort;

namespace {

// Pixels on a side. The limit also keeps the byte length of a row small: 16384 * 4 = 65536.
constexpr std::int32_t kLargestSide = 16384;

}  // namespace

// The caller owns the port it gets and gives it back with Release. Sizes are checked before GDI+
// is started.
IGraphicsPort* LintelNewBitmapPort(std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return nullptr;
    if (!lintel::startGdiPlus()) return nullptr;
    auto* port = new GdiPlusPort(width, height);
    // A constructor cannot answer a failure, so the bitmap's status tells whether it was made. A
    // port without a usable bitmap is released again.
    if (port->bitmap()->GetLastStatus() == Gdiplus::Ok) return port;
    port->Release();
    return nullptr;
}

IGraphicsPort* LintelNewWindowPort(HWND window) {
    if (!IsWindow(window) || !lintel::startGdiPlus()) return nullptr;
    return new GdiPlusPort(window);
}

IGraphicsPort* LintelNewRecordingPort(IGraphicsPort* inner) {
    return inner ? new RecordingPort(inner) : nullptr;
}

// Ports are told apart by asking: only the host's own kinds answer these casts,
// because only the host makes ports through these exports.
std::int32_t LintelRecordingPortLog(IGraphicsPort* port, char* text, std::int32_t size) {
    auto* recording = dynamic_cast<RecordingPort*>(port);
    if (!recording) return 0;
    const std::string& log = recording->log();
    if (text && size > 0) {
        // One byte stays free for the terminator: a log of 10 characters with size 5 copies 4. The
        // answer is the full length 10 either way, so a call without a buffer tells how much room
        // is needed.
        const std::size_t copied = std::min<std::size_t>(log.size(), static_cast<std::size_t>(size - 1));
        std::memcpy(text, log.data(), copied);
        text[copied] = '\0';
    }
    return static_cast<std::int32_t>(log.size());
}

std::uint32_t LintelBitmapPortPixel(IGraphicsPort* port, std::int32_t x, std::int32_t y) {
    auto* gdiPlus = dynamic_cast<GdiPlusPort*>(port);
    // The cast gives null for a null port and for other kinds, and a port may also have no bitmap.
    if (!gdiPlus || !gdiPlus->bitmap()) return 0;
    Gdiplus::Bitmap* bitmap = gdiPlus->bitmap();
    if (x < 0 || y < 0 || x >= static_cast<std::int32_t>(bitmap->GetWidth()) ||
        y >= static_cast<std::int32_t>(bitmap->GetHeight()))
        return 0;
    Gdiplus::Color color;
    bitmap->GetPixel(x, y, &color);
    return color.GetValue();
}

std::int16_t LintelBitmapPortPixels(IGraphicsPort* port, std::uint8_t* pixels, std::int32_t stride) {
    auto* gdiPlus = dynamic_cast<GdiPlusPort*>(port);
    if (!gdiPlus || !gdiPlus->bitmap() || !pixels) return 0;
    Gdiplus::Bitmap* bitmap = gdiPlus->bitmap();
    const auto width = static_cast<INT>(bitmap->GetWidth());
    // A row of 5 pixels needs 20 bytes. Longer strides are fine, and the bytes after each row are
    // padding.
    if (stride < width * 4) return 0;
    Gdiplus::Rect area(0, 0, width, static_cast<INT>(bitmap->GetHeight()));
    Gdiplus::BitmapData data{};
    data.Width = area.Width;
    data.Height = area.Height;
    data.Stride = stride;
    data.PixelFormat = PixelFormat32bppARGB;
    data.Scan0 = pixels;
    // The user buffer flag makes LockBits write straight into the caller's memory, which is why
    // data is filled in beforehand.
    const auto mode = static_cast<UINT>(Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf);
    if (bitmap->LockBits(&area, mode, PixelFormat32bppARGB, &data) != Gdiplus::Ok) return 0;
    bitmap->UnlockBits(&data);
    return 1;
}

std::int16_t LintelSaveBitmapPortPNG(IGraphicsPort* port, const wchar_t* path) {
    auto* gdiPlus = dynamic_cast<GdiPlusPort*>(port);
    if (!gdiPlus || !gdiPlus->bitmap()) return 0;
    return lintel::writePng(*gdiPlus->bitmap(), path) ? 1 : 0;
}

std::int16_t LintelSavePixelsPNG(const std::uint8_t* pixels, std::int32_t width, std::int32_t height,
                                 std::int32_t stride, const wchar_t* path) {
    // The sides are bounded before width * 4 is computed, and GDI+ is started last, once the
    // arguments have passed.
    if (!pixels || width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide ||
        stride < width * 4 || !lintel::startGdiPlus())
        return 0;
    // The bitmap uses the caller's pixels in place, so they must stay valid until the file is
    // written. This format ignores the fourth byte of each pixel.
    Gdiplus::Bitmap bitmap(width, height, stride, PixelFormat32bppRGB, const_cast<BYTE*>(pixels));
    return lintel::writePng(bitmap, path) ? 1 : 0;
}
