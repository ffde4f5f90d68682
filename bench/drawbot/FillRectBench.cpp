// Fills 10^5 small rectangles through a bitmap surface's FillRect and the same
// rectangles with direct GdipFillRectangle calls on a Graphics of a bitmap of the
// same size and format, in the same run. Both make a solid brush per rectangle, so
// what the surface adds is its save, restore and colour conversion per call. Prints
// the best of a few rounds and the ratio surface / direct (the goal is at most 1.5).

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
#include <vector>

namespace {

using namespace Gdiplus::DllExports;
using namespace zelui::drawbot;
using Clock = std::chrono::steady_clock;
constexpr int kSide = 512;

struct Fill {
    zelcore::geom::RectF rect;
    ColorRGBA color;
    Gdiplus::ARGB argb;
};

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

std::vector<Fill> makeFills(int count) {
    std::mt19937 random(105);
    std::vector<Fill> fills;
    for (int i = 0; i < count; ++i) {
        const auto r = std::uint8_t(random()), g = std::uint8_t(random()), b = std::uint8_t(random());
        const float x = float(random() % (kSide - 8)), y = float(random() % (kSide - 8));
        fills.push_back({{x, y, float(1 + random() % 8), float(1 + random() % 8)},
                         {r / 255.0f, g / 255.0f, b / 255.0f, 1},
                         0xFF000000u | Gdiplus::ARGB(r) << 16 | Gdiplus::ARGB(g) << 8 | b});
    }
    return fills;
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const int count = quick ? 1000 : 100000;
    const int rounds = quick ? 1 : 3;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return 1;
    {
        core_testing::ScopedRecordingErrorManager errors;
        const auto fills = makeFills(count);

        zelui::utility::SharedPImpl<SupplierInterface> supplier(CreateOSSupplier());
        zelui::utility::SharedPImpl<SurfaceInterface> surface(supplier->MakeBitmapSurface(kSide, kSide));
        const double ours = bestSeconds(rounds, [&] {
            for (const auto& fill : fills) surface->FillRect(fill.color, fill.rect);
            surface->Flush();
        });

        Gdiplus::GpBitmap* bitmap = nullptr;
        GdipCreateBitmapFromScan0(kSide, kSide, 0, PixelFormat32bppPARGB, nullptr, &bitmap);
        Gdiplus::GpGraphics* graphics = nullptr;
        GdipGetImageGraphicsContext(bitmap, &graphics);
        GdipSetSmoothingMode(graphics, Gdiplus::SmoothingModeNone);
        GdipSetInterpolationMode(graphics, Gdiplus::InterpolationModeNearestNeighbor);
        const double direct = bestSeconds(rounds, [&] {
            for (const auto& fill : fills) {
                Gdiplus::GpSolidFill* brush = nullptr;
                GdipCreateSolidFill(fill.argb, &brush);
                GdipFillRectangle(graphics, brush, fill.rect.x, fill.rect.y, fill.rect.width,
                                  fill.rect.height);
                GdipDeleteBrush(brush);
            }
            GdipFlush(graphics, Gdiplus::FlushIntentionFlush);
        });
        GdipDeleteGraphics(graphics);
        GdipDisposeImage(bitmap);

        std::printf("FillRect of %d rectangles: surface %.3f s, direct GDI+ %.3f s\n", count, ours, direct);
        bench::reportRatio("drawbot", "FillRect on a bitmap surface against direct GDI+ fills", ours / direct,
                           bench::atMost(1.5));
        if (!errors->reports.empty()) return 2;
    }
    Gdiplus::GdiplusShutdown(token);
    return 0;
}
