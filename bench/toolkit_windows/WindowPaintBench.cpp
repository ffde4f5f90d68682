// Paints a window of 10^3 views (half filled, half filled with a text) through the
// window procedure's paint road, and draws the same tree straight into a bitmap
// surface, the same number of times in the same run (eight rounds of 5 each, of
// 25 with --long, the best round of each counted); prints both, the ratio paint /
// direct (goal: at most 1.3), and the time one burst of 10^4 queued mouse moves
// takes to drain, of which only the last reaches the nodes. Each paint draws
// every view, so the paints, not the set-up, are what the run costs.

#include "benchsupport/BenchReport.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_windows/ToolkitSetup.h"
#include "testing/WindowTesting.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

using namespace windows_testing;
using Clock = std::chrono::steady_clock;

constexpr int kColumns = 40;
constexpr int kRows = 25;
constexpr float kCell = 20.0f;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void addViews(UI_Node* window) {
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const bool withText = (row + column) % 2 == 1;
            const ColorRGBA color{column / float(kColumns), row / float(kRows), 0.5f, 1};
            addView(window, {column * kCell, row * kCell, kCell, kCell}, color,
                    withText ? std::u16string(u"Ab") : std::u16string());
        }
}

// Seconds per paint through the window procedure: invalidated, then painted at once.
double secondsPerPaint(HWND handle, int paints) {
    const auto start = Clock::now();
    for (int i = 0; i < paints; ++i) {
        InvalidateRect(handle, nullptr, FALSE);
        UpdateWindow(handle);
    }
    GdiFlush();
    return secondsSince(start) / paints;
}

// Seconds per drawing of the window's tree straight into a bitmap surface.
double secondsPerDraw(TestWindow& window, zelui::drawbot::SupplierInterface* supplier,
                      zelui::drawbot::SurfaceInterface* bitmap, int draws) {
    const auto start = Clock::now();
    for (int i = 0; i < draws; ++i) {
        Drawbot drawbot(supplier, bitmap);
        window.Draw(drawbot);
        bitmap->Flush();
    }
    return secondsSince(start) / draws;
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const bool longRun = argc > 1 && std::strcmp(argv[1], "--long") == 0;
    // Short rounds, the best of each road counted: a paint waits on the window
    // server, which other work on the machine slows now and then.
    const int perRound = quick ? 2 : longRun ? 25 : 5;
    const int rounds = quick ? 1 : 8;
    const int moves = quick ? 100 : 10000;
    drawbot_testing::GdiPlusSession gdiplus;
    auto supplier = drawbot_testing::makeSupplier();
    RegisterNativeToolkitWindows();
    {
        const long width = long(kColumns * kCell), height = long(kRows * kCell);
        auto start = Clock::now();
        CountedRef<TestWindow> window(new TestWindow({0, 0, width, height}, supplier.Get()));
        addViews(window.get());
        HWND handle = window->GetWindowHandle();
        pumpMessages();
        zelui::utility::SharedPImpl<zelui::drawbot::SurfaceInterface> bitmap(
            supplier->MakeBitmapSurface(width, height));
        std::printf("window of %d views made in %.3f s\n", kColumns * kRows, secondsSince(start));

        double painted = 1e9, direct = 1e9;
        for (int round = 0; round < rounds; ++round) {
            painted = std::min(painted, secondsPerPaint(handle, perRound));
            direct = std::min(direct, secondsPerDraw(*window, supplier.Get(), bitmap.Get(), perRound));
        }
        std::printf("paint road: %.3f ms per paint; direct drawing: %.3f ms per draw (best of %d rounds of %d)\n",
                    painted * 1000, direct * 1000, rounds, perRound);
        bench::reportRatio("window_paint", "paint road against direct drawing", painted / direct, bench::atMost(1.3));

        start = Clock::now();
        for (int i = 0; i < moves; ++i)
            PostMessageW(handle, WM_MOUSEMOVE, 0, MAKELPARAM(i % width, (i / width) % height));
        pumpMessages();
        const double burst = secondsSince(start);
        std::printf("burst of %d queued WM_MOUSEMOVE: %.3f ms (%.2f us per move)\n", moves, burst * 1000,
                    burst * 1e6 / moves);
    }
    ShutdownNativeToolkitWindows();
    return 0;
}
