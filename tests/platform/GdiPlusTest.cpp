/*
 * Draws a filled ellipse and a word into a memory bitmap, then checks the result by pixel and as a
 * saved PNG. The ellipse lies in the left half and the text in the right, so each area can be
 * judged alone. Pixels are read only after a synchronous flush, and the file is written before the
 * bitmap is disposed. An outside tool then confirms that the PNG is valid and has the right size.
 */
#include "support/HostTool.h"
#include "support/TempDir.h"

#include <windows.h>
// gdiplus.h needs the Windows types above it, objidl.h's among them.
// clang-format off
#include <objidl.h>
#include <gdiplus.h>
// clang-format on
#include <gtest/gtest.h>

namespace {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;
using testing_support::hostPath;
using testing_support::runHostTool;
using testing_support::TempDir;

// {557CF406-1A04-11D3-9A73-0000F81EF32E}: the built-in PNG encoder.
const CLSID kPngEncoder = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
constexpr ARGB kWhite = 0xFFFFFFFF;
constexpr ARGB kFill = 0xFF3060C0;
constexpr ARGB kInk = 0xFF000000;

// Keeps GDI+ running for its scope. Every GDI+ object must be deleted before this ends. The token
// starts at zero so that the test can tell whether startup filled it in.
struct GdiPlusSession {
    ULONG_PTR token = 0;
    GdiPlusSession() {
        GdiplusStartupInput input;
        GdiplusStartup(&token, &input, nullptr);
    }
    ~GdiPlusSession() { GdiplusShutdown(token); }
};

// Counts pixels that differ from white at all, so blended glyph edges count too. The right and
// bottom bounds are exclusive.
int inkedPixels(GpBitmap* bitmap, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            ARGB pixel = 0;
            GdipBitmapGetPixel(bitmap, x, y, &pixel);
            count += pixel != kWhite;
        }
    }
    return count;
}

TEST(GdiPlus, DrawsPathAndTextAndSavesPng) {
    GdiPlusSession session;
    ASSERT_NE(session.token, 0u);
    GpBitmap* bitmap = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(200, 100, 0, PixelFormat32bppARGB, nullptr, &bitmap), Ok);
    GpGraphics* graphics = nullptr;
    ASSERT_EQ(GdipGetImageGraphicsContext(bitmap, &graphics), Ok);
    GdipGraphicsClear(graphics, kWhite);

    GpPath* path = nullptr;
    GdipCreatePath(FillModeAlternate, &path);
    // The box starts at (10, 10) and is 80 by 60, so it spans x 10 to 90 and y 10 to 70, with its
    // centre at (50, 40), the pixel read below.
    GdipAddPathEllipse(path, 10, 10, 80, 60);
    GpSolidFill* fill = nullptr;
    GdipCreateSolidFill(kFill, &fill);
    ASSERT_EQ(GdipFillPath(graphics, fill, path), Ok);

    GpFontFamily* family = nullptr;
    ASSERT_EQ(GdipGetGenericFontFamilySansSerif(&family), Ok);
    GpFont* font = nullptr;
    ASSERT_EQ(GdipCreateFont(family, 20, FontStyleRegular, UnitPixel, &font), Ok);
    GpSolidFill* ink = nullptr;
    GdipCreateSolidFill(kInk, &ink);
    RectF layout(100, 30, 100, 40);
    ASSERT_EQ(GdipDrawString(graphics, L"Smoke", -1, font, &layout, nullptr, ink), Ok);
    // Waits until the drawing is finished, so that the pixel reads see it.
    GdipFlush(graphics, FlushIntentionSync);

    ARGB centre = 0;
    GdipBitmapGetPixel(bitmap, 50, 40, &centre);
    EXPECT_EQ(centre, kFill);
    EXPECT_EQ(inkedPixels(bitmap, 0, 80, 100, 100), 0) << "the ellipse ends at y=70";
    // The area is the layout rectangle: x 100 to 200, y 30 to 70.
    EXPECT_GT(inkedPixels(bitmap, 100, 30, 200, 70), 20) << "the text left no ink";

    TempDir dir(L"gdiplus");
    const auto png = dir / L"drawing.png";
    ASSERT_EQ(GdipSaveImageToFile(bitmap, png.wstring().c_str(), &kPngEncoder, nullptr), Ok);

    GdipDeleteBrush(ink);
    GdipDeleteFont(font);
    GdipDeleteFontFamily(family);
    GdipDeleteBrush(fill);
    GdipDeletePath(path);
    GdipDeleteGraphics(graphics);
    GdipDisposeImage(bitmap);

    const auto check = runHostTool("pngcheck -v " + hostPath(png));
    EXPECT_EQ(check.exitCode, 0) << check.output;
    EXPECT_NE(check.output.find("200 x 100"), std::string::npos) << check.output;
}

}  // namespace
