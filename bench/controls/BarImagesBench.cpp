// Updates a level meter and a progress bar 10^3 times each (a value change, then
// a synchronous paint) through their cached look images, and the same controls
// 10^3 times with their images dropped before every paint, in the same run.
// Prints the time per update on both roads and their ratio (the goal: the cached
// road at most 0.3 times the repainting one).

#include "canvas_controls/UI_LevelMeter.h"
#include "canvas_controls/UI_ProgressBar.h"
#include "testing/ControlTesting.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

using namespace controls_testing;
using Clock = std::chrono::steady_clock;

class Bench : public ControlWindowTest {
public:
    void TestBody() override {}

    // Seconds per update of both controls; `dropImages` repaints their whole look each time.
    double SecondsPerUpdate(int updates, bool dropImages) {
        CountedRef<UI_LevelMeter> meter = addView<UI_LevelMeter>(window.get(), {10, 10, 20, 200});
        CountedRef<UI_ProgressBar> bar = addView<UI_ProgressBar>(window.get(), {40, 10, 200, 20});
        meter->Update(true);
        bar->Update(true);
        const auto start = Clock::now();
        for (int i = 0; i < updates; ++i) {
            meter->SetLevel(i % 2 ? 1.0f : 0.5f);
            if (dropImages) meter->DropCachedSurfaces();
            meter->Update(true);
            bar->SetProgress(unsigned(i % 2 ? 2 : 1), 3);
            if (dropImages) bar->DropCachedSurfaces();
            bar->Update(true);
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        window->RemoveChild(meter.get());
        window->RemoveChild(bar.get());
        return seconds / updates;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const int updates = quick ? 5 : 1000;
    Bench bench;
    double cached = 1e9, repainted = 1e9;
    for (int round = 0; round < (quick ? 1 : 2); ++round) {
        cached = std::min(cached, bench.SecondsPerUpdate(updates, false));
        repainted = std::min(repainted, bench.SecondsPerUpdate(updates, true));
    }
    std::printf("meter and bar update: %.3f ms cached, %.3f ms with images remade; ratio %.2f (goal: at most 0.3)\n",
                cached * 1e3, repainted * 1e3, cached / repainted);
    return 0;
}
