/*
 * Lends text measurement a GDI+ graphics that needs no window, and resolves text lengths. The
 * first measurement starts the font-link service and then builds the shared scratch; later ones
 * reuse it, with a private scratch as the fallback.
 */
#include "TextScratch.h"

#include "DrawbotErrorReport.h"
#include "FontLink.h"

#include <cwchar>

namespace zelui::drawbot {
namespace {

// Members are destroyed in reverse order, so the graphics goes before the bitmap it draws on.
struct Scratch {
    gdip::BitmapPtr bitmap;
    gdip::GraphicsPtr graphics;
};

Scratch makeScratch() {
    Scratch scratch;
    Gdiplus::GpBitmap* bitmap = nullptr;
    checkStatus(gdip::GdipCreateBitmapFromScan0(4, 4, 0, PixelFormat24bppRGB, nullptr, &bitmap));
    scratch.bitmap.reset(bitmap);
    Gdiplus::GpGraphics* graphics = nullptr;
    checkStatus(gdip::GdipGetImageGraphicsContext(bitmap, &graphics));
    scratch.graphics.reset(graphics);
    checkStatus(gdip::GdipSetTextRenderingHint(graphics, Gdiplus::TextRenderingHintSystemDefault));
    return scratch;
}

}  // namespace

Gdiplus::GpStatus measureOnScratch(const std::function<Gdiplus::GpStatus(Gdiplus::GpGraphics*)>& measure) {
    // Never released: GDI+ stays up for the life of the process. The font-link
    // service comes up with it.
    static Scratch* const shared = [] {
        startFontLink();
        return new Scratch(makeScratch());
    }();
    // The callback can run twice, so it must tolerate a repeat; a second ObjectBusy goes back to
    // the caller.
    const Gdiplus::GpStatus status = measure(shared->graphics.get());
    if (status != Gdiplus::ObjectBusy) return status;
    const Scratch own = makeScratch();
    return measure(own.graphics.get());
}

std::int32_t textLength(const wchar_t* text, std::int32_t length) {
    if (!text) return 0;
    return length == -1 ? static_cast<std::int32_t>(std::wcslen(text)) : length;
}

}  // namespace zelui::drawbot
