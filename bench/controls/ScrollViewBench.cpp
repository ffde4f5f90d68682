// Scrolls a scroll view by wheel notches (a line step, then a synchronous paint)
// over content views holding 10^3 and 10^4 small filled children, in the same run,
// and drags a scroll bar's thumb. The viewport clips, so children out of sight
// should cost only their visibility test: prints the time per notch at both sizes,
// their ratio (the goal is at most 2) and the time per thumb-drag move.

#include "canvas_controls/UI_ScrollView.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "testing/ControlTesting.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

using namespace controls_testing;
using Clock = std::chrono::steady_clock;

class FilledBox : public UI_SubView {
public:
    void Draw(Drawbot& drawbot) override { FillRectColor(GetBounds(false), drawbot, {0.2f, 0.4f, 0.8f, 1}); }
};

class Bench : public ControlWindowTest {
public:
    void TestBody() override {}

    CountedRef<UI_ScrollView> MakeView(int children) {
        CountedRef<UI_ScrollView> view = addView<UI_ScrollView>(window.get(), {10, 10, 300, 300}, 0u, nullptr);
        UI_Node* content = view->GetContentView();
        const int columns = 10;
        for (int i = 0; i < children; ++i)
            addView<FilledBox>(content, {float(i % columns) * 30.0f, float(i / columns) * 20.0f, 28, 18});
        view->SetContentRect({0, 0, columns * 30.0f, float((children + columns - 1) / columns) * 20.0f});
        view->LayoutToBounds();
        return view;
    }

    // Seconds per wheel notch over `notches` steps down the content.
    double SecondsPerNotch(int children, int notches) {
        CountedRef<UI_ScrollView> view = MakeView(children);
        UI_ScrollBar* bar = view->GetVerticalScrollBar();
        const auto start = Clock::now();
        for (int i = 0; i < notches; ++i) {
            bar->StepAndNotify(false, false, 1);
            view->UpdateContentTransform();
            view->Invalidate(nullptr);
            view->Update(true);
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        window->RemoveChild(view.get());
        return seconds / notches;
    }

    double SecondsPerDragMove(int moves) {
        CountedRef<UI_ScrollView> view = MakeView(1000);
        UI_ScrollBar* bar = view->GetVerticalScrollBar();
        const float low = bar->GetLow(), high = bar->GetHigh();
        const auto start = Clock::now();
        for (int i = 0; i < moves; ++i) {
            bar->DragThumb({0, float(i % 200)}, low, high, 0);
            view->Update(true);
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        window->RemoveChild(view.get());
        return seconds / moves;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const int notches = quick ? 5 : 200;
    Bench bench;
    double small = 1e9, large = 1e9;
    for (int round = 0; round < (quick ? 1 : 3); ++round) {
        small = std::min(small, bench.SecondsPerNotch(1000, notches));
        large = std::min(large, bench.SecondsPerNotch(10000, notches));
    }
    const double drag = bench.SecondsPerDragMove(quick ? 5 : 200);
    std::printf("wheel notch: %.3f ms with 10^3 children, %.3f ms with 10^4; ratio %.2f (goal: at most 2)\n",
                small * 1e3, large * 1e3, large / small);
    std::printf("thumb-drag move: %.3f ms\n", drag * 1e3);
    return 0;
}
