// Lays out generated dialogs: a column of groups nested three deep, each
// innermost group a column of rows, each row a label with a label guide, an
// edit and a button. Placeables are trivial, so the time is the engine's.
// Prints the time per view of evaluate and of layout at 10^4 and 10^5 views,
// the ratio of the two (1 means linear), and the guide rounds of each size.

#include "canvas_eve/ContainerAttributes.h"
#include "canvas_eve/EveT.h"
#include "canvas_values/PolyPlaceable.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

using namespace tolvo;

namespace {

using Clock = std::chrono::steady_clock;

// Fixed extents; one object serves every view of its kind.
struct Control {
    extents_t extents;
    long placed = 0;
    void measure(extents_t& result) { result = extents; }
    void place(const place_data_t& place) { placed += place.horizontal().length; }
};

Control control(long width, long height, long labelGuide = -1) {
    Control c;
    c.extents.horizontal().length = width;
    c.extents.vertical().length = height;
    if (labelGuide >= 0) c.extents.horizontal().guides = {labelGuide};
    return c;
}

// Labels of four widths, so that rows must line their label guides up.
struct Controls {
    Control labels[4] = {control(40, 20, 40), control(55, 20, 55), control(70, 20, 70), control(85, 20, 85)};
    Control edit = control(120, 22), button = control(70, 22), frame = control(0, 0);
    poly<placeable> labelViews[4] = {poly<placeable>(&labels[0]), poly<placeable>(&labels[1]),
                                     poly<placeable>(&labels[2]), poly<placeable>(&labels[3])};
    poly<placeable> editView{&edit}, buttonView{&button}, frameView{&frame};

    Controls() {
        frame.extents.horizontal().border = {6, 6};
        frame.extents.vertical().border = {18, 6};
    }
};

constexpr int kRowsPerGroup = 8;

// Adds groups until the dialog holds at least views views.
void buildDialog(eve_t& eve, Controls& c, std::size_t views) {
    const layout_attributes_t group{};
    layout_attributes_t groupColumn = group;
    groupColumn.placement = PlacementKind::Column;
    auto dialog = eve.add_placeable({}, groupColumn, true, &c.frameView);
    std::size_t count = 1;
    while (count < views) {
        auto outer = eve.add_placeable(dialog, groupColumn, true, &c.frameView);
        auto middle = eve.add_placeable(outer, groupColumn, true, &c.frameView);
        auto inner = eve.add_placeable(middle, groupColumn, true, &c.frameView);
        count += 3;
        for (int r = 0; r != kRowsPerGroup; ++r) {
            auto row = eve.add_placeable(inner, rowAttributes(), true, nullptr);
            eve.add_placeable(row, {}, false, &c.labelViews[(count / 4) % 4]);
            eve.add_placeable(row, {}, false, &c.editView);
            eve.add_placeable(row, {}, false, &c.buttonView);
            count += 4;
        }
    }
}

struct Timing {
    double evaluatePerView = 1e300, layoutPerView = 1e300;
    std::size_t views = 0, rounds[2] = {0, 0};
};

double secondsOf(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

Timing measure(std::size_t views, int repeats) {
    Timing timing;
    for (int r = 0; r != repeats; ++r) {
        Controls controls;
        eve_t eve;
        buildDialog(eve, controls, views);
        timing.views = eve.implementation().views().size();
        auto start = Clock::now();
        const auto minimum = eve.evaluate(eve_t::evaluate_relative, 0, 0);
        timing.evaluatePerView = std::min(timing.evaluatePerView, secondsOf(start) / timing.views);
        start = Clock::now();
        eve.implementation().layout(eve_t::evaluate_relative, minimum.first + 50, minimum.second + 50);
        timing.layoutPerView = std::min(timing.layoutPerView, secondsOf(start) / timing.views);
        timing.rounds[0] = eve.implementation().guideIterations()[0];
        timing.rounds[1] = eve.implementation().guideIterations()[1];
    }
    return timing;
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const std::size_t small = quick ? 1000 : 10000, large = quick ? 10000 : 100000;
    const int repeats = quick ? 1 : 5;
    const Timing a = measure(small, repeats), b = measure(large, repeats);
    for (const Timing& t : {a, b})
        std::printf("%7u views  evaluate %8.3f us/view  layout %8.3f us/view  guide rounds %u horizontal, %u "
                    "vertical\n",
                    static_cast<unsigned>(t.views), t.evaluatePerView * 1e6, t.layoutPerView * 1e6,
                    static_cast<unsigned>(t.rounds[0]), static_cast<unsigned>(t.rounds[1]));
    std::printf("ratio per view, large / small: evaluate %.2f  layout %.2f\n",
                b.evaluatePerView / a.evaluatePerView, b.layoutPerView / a.layoutPerView);
    return 0;
}
