// Measures 10^4 short Latin texts with a drawbot font's MeasureWidth and with direct
// GdipMeasureString calls (typographic format, empty layout rectangle) on a GDI+
// font of the same family, size and style on a scratch graphics of the same kind,
// in the same run; then draws them through a bitmap surface's DrawText and through
// direct GdipDrawString calls. What the drawing layer adds to measuring is its
// Latin check with MLang before it measures. Prints the best of a few rounds and
// the ratios drawbot / direct (the goal for measuring is at most 1.3; drawing is
// printed only).
// usage: drawbot_text_bench [--quick]   (--quick: 200 texts, one round, no verdict)

#include "benchsupport/BenchReport.h"
#include "canvas_drawbot/Handles.h"
#include "canvas_drawbot/OSSupplier.h"
#include "testing/RecordingErrorManager.h"

// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace Gdiplus::DllExports;
using namespace zelui::drawbot;
using Clock = std::chrono::steady_clock;
constexpr float kSize = 11;

template <typename Action>
double bestSeconds(int rounds, Action&& action) {
    double best = 1e9;
    for (int round = 0; round != rounds; ++round) {
        const auto start = Clock::now();
        action();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

// Words and short labels of 1 to 16 Latin letters, digits and spaces.
std::vector<std::wstring> makeTexts(int count) {
    static const wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
    std::mt19937 random(39);
    std::vector<std::wstring> texts;
    for (int i = 0; i < count; ++i) {
        std::wstring text(1 + random() % 16, L' ');
        for (auto& letter : text) letter = kLetters[random() % (std::size(kLetters) - 1)];
        texts.push_back(text);
    }
    return texts;
}

struct Direct {
    Gdiplus::GpFontFamily* family = nullptr;
    Gdiplus::GpFont* font = nullptr;
    Gdiplus::GpBitmap* scratch = nullptr;
    Gdiplus::GpGraphics* scratchGraphics = nullptr;
    Gdiplus::GpBitmap* canvas = nullptr;
    Gdiplus::GpGraphics* canvasGraphics = nullptr;
    Gdiplus::GpSolidFill* brush = nullptr;
    Gdiplus::GpStringFormat* typographic = nullptr;

    Direct() {
        GdipCreateFontFamilyFromName(L"Tahoma", nullptr, &family);
        GdipCreateFont(family, kSize, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel, &font);
        GdipCreateBitmapFromScan0(4, 4, 0, PixelFormat24bppRGB, nullptr, &scratch);
        GdipGetImageGraphicsContext(scratch, &scratchGraphics);
        GdipSetTextRenderingHint(scratchGraphics, Gdiplus::TextRenderingHintSystemDefault);
        GdipCreateBitmapFromScan0(512, 512, 0, PixelFormat32bppPARGB, nullptr, &canvas);
        GdipGetImageGraphicsContext(canvas, &canvasGraphics);
        GdipCreateSolidFill(0xFF000000, &brush);
        GdipStringFormatGetGenericTypographic(&typographic);
    }
    ~Direct() {
        GdipDeleteBrush(brush);
        GdipDeleteGraphics(canvasGraphics);
        GdipDisposeImage(canvas);
        GdipDeleteGraphics(scratchGraphics);
        GdipDisposeImage(scratch);
        GdipDeleteFont(font);
        GdipDeleteFontFamily(family);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const int count = quick ? 200 : 10000;
    const int rounds = quick ? 1 : 3;
    const int measureRounds = quick ? 1 : 9;
    // The host's user-interface thread has COM up; MLang's service needs it.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return 1;
    int status = 0;
    {
        core_testing::ScopedRecordingErrorManager errors;
        const auto texts = makeTexts(count);
        zelui::utility::SharedPImpl<SupplierInterface> supplier(CreateOSSupplier());
        FontP font(*supplier, L"Tahoma", nullptr, kSize);
        BrushP black(*supplier, ColorRGBA{0, 0, 0, 1});
        Direct direct;

        float ourSum = 0, directSum = 0;
        const auto measureOurs = [&] {
            ourSum = 0;
            for (const auto& text : texts) ourSum += font->MeasureWidth(text.c_str(), -1);
        };
        const auto measureDirect = [&] {
            directSum = 0;
            const Gdiplus::RectF layout{0, 0, 0, 0};
            for (const auto& text : texts) {
                Gdiplus::RectF bounds{};
                GdipMeasureString(direct.scratchGraphics, text.c_str(), INT(text.size()), direct.font,
                                  &layout, direct.typographic, &bounds, nullptr, nullptr);
                directSum += bounds.Width;
            }
        };
        // The two sides take turns, so a busy machine slows both alike.
        double ourMeasure = 1e9, directMeasure = 1e9;
        for (int round = 0; round < measureRounds; ++round) {
            ourMeasure = std::min(ourMeasure, bestSeconds(1, measureOurs));
            directMeasure = std::min(directMeasure, bestSeconds(1, measureDirect));
        }

        std::printf("MeasureWidth of %d short Latin texts: drawbot %.3f s, direct GdipMeasureString %.3f s; "
                    "summed widths %.0f and %.0f\n",
                    count, ourMeasure, directMeasure, ourSum, directSum);
        if (!quick)
            bench::reportRatio("drawbot_text", "MeasureWidth against GdipMeasureString", ourMeasure / directMeasure,
                               bench::atMost(1.3));

        zelui::utility::SharedPImpl<SurfaceInterface> surface(supplier->MakeBitmapSurface(512, 512));
        const double ourDraw = bestSeconds(rounds, [&] {
            for (std::size_t i = 0; i < texts.size(); ++i)
                surface->DrawText(*black, *font, texts[i].c_str(), {float(i % 400), float(12 + i % 490)},
                                  TextAlignment::Left);
            surface->Flush();
        });
        const double directDraw = bestSeconds(rounds, [&] {
            for (std::size_t i = 0; i < texts.size(); ++i) {
                const Gdiplus::RectF layout{float(i % 400), float(i % 490), 0, 0};
                GdipDrawString(direct.canvasGraphics, texts[i].c_str(), INT(texts[i].size()), direct.font,
                               &layout, direct.typographic, direct.brush);
            }
            GdipFlush(direct.canvasGraphics, Gdiplus::FlushIntentionFlush);
        });

        std::printf("DrawText of the same texts: drawbot %.3f s, direct GdipDrawString %.3f s, ratio %.2f\n",
                    ourDraw, directDraw, ourDraw / directDraw);
        // A drawing layer that reported errors measured something other than the texts.
        if (!errors->reports.empty()) {
            std::printf("the drawing layer reported %zu errors: the figures are not to be trusted\n",
                        errors->reports.size());
            status = 2;
        }
    }
    Gdiplus::GdiplusShutdown(token);
    CoUninitialize();
    return status;
}
