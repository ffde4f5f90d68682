// Paints a window of 10^3 views (half filled, half filled with a text) through the
// window procedure's paint road, and draws the same tree straight into a bitmap
// surface, the same number of times in the same run; prints both, the ratio paint /
// direct (goal: at most 1.3), and the time one burst of 10^4 queued mouse moves
// takes to drain, of which only the last reaches the nodes.

#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_windows/ToolkitSetup.h"
#include "testing/WindowTesting.h"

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

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const int rounds = quick ? 2 : 200;
    const int moves = quick ? 100 : 10000;
    drawbot_testing::GdiPlusSession gdiplus;
    auto supplier = drawbot_testing::makeSupplier();
    RegisterNativeToolkitWindows();
    {
        const long width = long(kColumns * kCell), height = long(kRows * kCell);
        CountedRef<TestWindow> window(new TestWindow({0, 0, width, height}, supplier.Get()));
        addViews(window.get());
        HWND handle = window->GetWindowHandle();
        pumpMessages();

        auto start = Clock::now();
        for (int i = 0; i < rounds; ++i) {
            InvalidateRect(handle, nullptr, FALSE);
            UpdateWindow(handle);
        }
        GdiFlush();
        const double painted = secondsSince(start);

        zelui::utility::SharedPImpl<zelui::drawbot::SurfaceInterface> bitmap(
            supplier->MakeBitmapSurface(width, height));
        start = Clock::now();
        for (int i = 0; i < rounds; ++i) {
            Drawbot drawbot(supplier.Get(), bitmap.Get());
            window->Draw(drawbot);
            bitmap->Flush();
        }
        const double direct = secondsSince(start);

        start = Clock::now();
        for (int i = 0; i < moves; ++i)
            PostMessageW(handle, WM_MOUSEMOVE, 0, MAKELPARAM(i % width, (i / width) % height));
        pumpMessages();
        const double burst = secondsSince(start);

        std::printf("paint road: %.3f ms per paint; direct drawing: %.3f ms per draw (%d of each)\n",
                    painted * 1000 / rounds, direct * 1000 / rounds, rounds);
        std::printf("ratio paint road / direct: %.2f (goal: at most 1.3)\n", painted / direct);
        std::printf("burst of %d queued WM_MOUSEMOVE: %.3f ms (%.2f us per move)\n", moves, burst * 1000,
                    burst * 1e6 / moves);
    }
    ShutdownNativeToolkitWindows();
    return 0;
}
