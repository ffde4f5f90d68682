// Scrolls a scroll view by wheel notches (a line step, then a synchronous paint)
// over content views holding 10^3 and 10^4 small filled children (and 10^5 with
// --long, in more rounds), in the same run, and drags a scroll bar's thumb. The
// viewport clips, so children out of sight should cost only their visibility
// test: prints the time per notch at each size, the ratio at ten times the
// children (the goal is at most 2) and the time per thumb-drag move. Each view
// is made once and scrolled back to its top between rounds; its first paint is
// timed apart from the notches.

#include "benchsupport/BenchReport.h"
#include "canvas_controls/UI_ScrollView.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "testing/ControlTesting.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace controls_testing;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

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
        view->SetVisible(false);
        return view;
    }

    // Seconds per wheel notch over `notches` steps down the content, from its
    // top; `firstPaint` the paint at the top before them.
    double SecondsPerNotch(UI_ScrollView& view, int notches, double& firstPaint) {
        view.SetVisible(true);
        view.ScrollBy({0, 1e9f}, std::nullopt, std::nullopt, false);
        view.UpdateContentTransform();
        view.Invalidate(nullptr);
        auto start = Clock::now();
        view.Update(true);
        firstPaint = secondsSince(start);
        UI_ScrollBar* bar = view.GetVerticalScrollBar();
        start = Clock::now();
        for (int i = 0; i < notches; ++i) {
            bar->StepAndNotify(false, false, 1);
            view.UpdateContentTransform();
            view.Invalidate(nullptr);
            view.Update(true);
        }
        const double seconds = secondsSince(start);
        view.SetVisible(false);
        return seconds / notches;
    }

    double SecondsPerDragMove(UI_ScrollView& view, int moves) {
        view.SetVisible(true);
        UI_ScrollBar* bar = view.GetVerticalScrollBar();
        const float low = bar->GetLow(), high = bar->GetHigh();
        const auto start = Clock::now();
        for (int i = 0; i < moves; ++i) {
            bar->DragThumb({0, float(i % 200)}, low, high, 0);
            view.Update(true);
        }
        const double seconds = secondsSince(start);
        view.SetVisible(false);
        return seconds / moves;
    }

    void Remove(UI_Node* view) { window->RemoveChild(view); }
};

struct Size {
    int children;
    CountedRef<UI_ScrollView> view;
    double perNotch = 1e9;
};

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const bool longRun = argc > 1 && std::strcmp(argv[1], "--long") == 0;
    // Every size takes the same notches from its top, and they stay above the
    // bottom of the smallest content (about 100 notches down): a notch at the
    // bottom moves nothing and costs half, which made the smallest size look
    // cheap when it ran 200 notches.
    const int notches = quick ? 5 : 50;
    const int rounds = quick ? 1 : longRun ? 10 : 3;
    Bench bench;
    std::vector<Size> sizes{{1000, {}}, {10000, {}}};
    if (longRun) sizes.push_back({100000, {}});
    for (std::size_t at = 0; at < sizes.size(); ++at) {
        Size& size = sizes[at];
        const auto start = Clock::now();
        size.view = bench.MakeView(size.children);
        const double made = secondsSince(start);
        double firstPaint = 0;
        for (int round = 0; round < rounds; ++round) {
            double paint = 0;
            size.perNotch = std::min(size.perNotch, bench.SecondsPerNotch(*size.view, notches, paint));
            if (round == 0) firstPaint = paint;
        }
        std::printf("wheel notch over %d children: %.3f ms (the view made in %.3f s, its first paint %.3f ms)\n",
                    size.children, size.perNotch * 1e3, made, firstPaint * 1e3);
        if (at > 0) {
            const Size& before = sizes[at - 1];
            const std::string figure = "wheel notch, " + std::to_string(size.children) + " children against " +
                                       std::to_string(before.children);
            bench::reportRatio("controls", figure.c_str(), size.perNotch / before.perNotch, bench::atMost(2));
        }
    }
    const double drag = bench.SecondsPerDragMove(*sizes.front().view, quick ? 5 : 200);
    std::printf("thumb-drag move over %d children: %.3f ms\n", sizes.front().children, drag * 1e3);
    for (const Size& size : sizes) bench.Remove(size.view.get());
    return 0;
}
