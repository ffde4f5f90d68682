// Lays out generated dialogs: a column of groups nested three deep, each
// innermost group a column of rows, each row a label with a label guide, an
// edit and a button. Placeables are trivial, so the time is the engine's.
// Prints the time per view of evaluate and of layout at 10^4 and 10^5 views
// (10^3 and 10^4 with --quick; 10^6 too with --long), the ratio of each size's
// to that of a tenth the size (1 means linear), and the guide rounds of each
// size. Each size counts its best of several dialogs built one after another,
// the first of which also finds the heap's memory for the rest.
//
// Memory the heap has just handed out and the dialog has just written reads
// back slowly for the first few passes over it once it outgrows the caches
// (a plain allocation of the same blocks, filled and walked, shows the same;
// no pass of ours allocates). So evaluate and layout are judged on a dialog
// whose memory has settled, and the evaluate of a freshly built dialog is
// judged beside that plain allocation's first walk.

#include "benchsupport/BenchReport.h"
#include "canvas_eve/ContainerAttributes.h"
#include "canvas_eve/EveT.h"
#include "canvas_values/PolyPlaceable.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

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
    double evaluatePerView = 1e300, layoutPerView = 1e300, walkPerView = 1e300;
    double freshEvaluatePerView = 1e300, freshWalkPerView = 1e300;
    std::size_t views = 0, rounds[2] = {0, 0};
};

double secondsOf(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One pass over the same views in the order the engine's passes take them,
// reading and writing back every cache line of every view (as a pass that
// updates each view does) and doing nothing else: what a pass costs this
// machine's memory, whatever the engine does with the views.
unsigned walk(forest<view_proxy_t>& views) {
    unsigned sum = 0;
    for (auto i = views.begin(); i != views.end(); ++i) {
        if (!i.is_leading()) continue;
        volatile unsigned char* bytes = reinterpret_cast<unsigned char*>(&*i);
        for (std::size_t at = 0; at < sizeof(view_proxy_t); at += 64) {
            const unsigned char byte = bytes[at];
            bytes[at] = byte;
            sum += byte;
        }
    }
    return sum + 1;
}

// The peer of a freshly built dialog: the forest's blocks of nodes allocated
// and written as the forest makes them, then walked once as walk() does.
double freshWalkSeconds(std::size_t views) {
    constexpr std::size_t kNodes = 256, kBytes = kNodes * sizeof(detail::forest_node<view_proxy_t>);
    std::vector<std::unique_ptr<unsigned char[]>> blocks;
    for (std::size_t made = 0; made < views; made += kNodes) {
        blocks.emplace_back(new unsigned char[kBytes]);
        std::memset(blocks.back().get(), 1, kBytes);
    }
    unsigned sum = 0;
    const auto start = Clock::now();
    for (const auto& block : blocks) {
        for (std::size_t at = 0; at < kBytes; at += 64) {
            volatile unsigned char* byte = block.get() + at;
            const unsigned char value = *byte;
            *byte = value;
            sum += value;
        }
    }
    const double seconds = secondsOf(start);
    if (sum == 0) std::printf("nothing read\n");
    return seconds;
}

void measureFresh(std::size_t views, Timing& timing) {
    timing.freshWalkPerView = std::min(timing.freshWalkPerView, freshWalkSeconds(views) / views);
    Controls controls;
    eve_t eve;
    buildDialog(eve, controls, views);
    const std::size_t count = eve.implementation().views().size();
    const auto start = Clock::now();
    eve.evaluate(eve_t::evaluate_relative, 0, 0);
    timing.freshEvaluatePerView = std::min(timing.freshEvaluatePerView, secondsOf(start) / count);
}

// Walks until a walk stops getting faster: the memory has settled.
void settle(forest<view_proxy_t>& views) {
    double last = 1e300;
    for (int round = 0; round != 16; ++round) {
        const auto start = Clock::now();
        if (walk(views) == 0) std::printf("nothing read\n");
        const double seconds = secondsOf(start);
        if (seconds > last * 0.95) return;
        last = seconds;
    }
}

void measureOnce(std::size_t views, Timing& timing) {
    measureFresh(views, timing);
    Controls controls;
    eve_t eve;
    buildDialog(eve, controls, views);
    timing.views = eve.implementation().views().size();
    settle(eve.implementation().views());
    auto start = Clock::now();
    const auto minimum = eve.evaluate(eve_t::evaluate_relative, 0, 0);
    timing.evaluatePerView = std::min(timing.evaluatePerView, secondsOf(start) / timing.views);
    start = Clock::now();
    eve.implementation().layout(eve_t::evaluate_relative, minimum.first + 50, minimum.second + 50);
    timing.layoutPerView = std::min(timing.layoutPerView, secondsOf(start) / timing.views);
    start = Clock::now();
    const unsigned sum = walk(eve.implementation().views());
    timing.walkPerView = std::min(timing.walkPerView, secondsOf(start) / timing.views);
    if (sum == 0) std::printf("nothing read\n");
    timing.rounds[0] = eve.implementation().guideIterations()[0];
    timing.rounds[1] = eve.implementation().guideIterations()[1];
}

void print(const Timing& t) {
    std::printf(
        "%8u views  evaluate %8.3f us/view  layout %8.3f us/view  guide rounds %u horizontal, %u vertical;"
        "  a plain walk %.4f us/view\n",
        static_cast<unsigned>(t.views), t.evaluatePerView * 1e6, t.layoutPerView * 1e6,
        static_cast<unsigned>(t.rounds[0]), static_cast<unsigned>(t.rounds[1]), t.walkPerView * 1e6);
    std::printf("          freshly built: evaluate %8.3f us/view; a plain allocation of as many bytes, its first walk "
                "%.4f us/view\n",
                t.freshEvaluatePerView * 1e6, t.freshWalkPerView * 1e6);
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const bool long_ = argc > 1 && std::strcmp(argv[1], "--long") == 0;
    std::vector<std::size_t> sizes{10000, 100000};
    if (quick) sizes = {1000, 10000};
    if (long_) sizes.push_back(1000000);
    const int repeats = quick ? 1 : 7;
    Timing previous;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        Timing timing;
        for (int r = 0; r != repeats; ++r) measureOnce(sizes[i], timing);
        print(timing);
        if (i > 0) {
            std::printf("a plain walk over the views, time per view %u against %u: %.2f\n",
                        static_cast<unsigned>(sizes[i]), static_cast<unsigned>(sizes[i - 1]),
                        timing.walkPerView / previous.walkPerView);
            char figure[80];
            std::snprintf(figure, sizeof figure, "evaluate, time per view %u against %u",
                          static_cast<unsigned>(sizes[i]), static_cast<unsigned>(sizes[i - 1]));
            bench::reportRatio("eve_layout", figure, timing.evaluatePerView / previous.evaluatePerView,
                               bench::atMost(1.3));
            std::snprintf(figure, sizeof figure, "layout, time per view %u against %u",
                          static_cast<unsigned>(sizes[i]), static_cast<unsigned>(sizes[i - 1]));
            bench::reportRatio("eve_layout", figure, timing.layoutPerView / previous.layoutPerView,
                               bench::atMost(1.3));
            const double freshWalk = timing.freshWalkPerView / previous.freshWalkPerView;
            std::printf("freshly built: evaluate grows %.2f, a fresh plain allocation's first walk %.2f\n",
                        timing.freshEvaluatePerView / previous.freshEvaluatePerView, freshWalk);
            std::snprintf(figure, sizeof figure, "freshly built evaluate over a fresh allocation's walk, %u against %u",
                          static_cast<unsigned>(sizes[i]), static_cast<unsigned>(sizes[i - 1]));
            bench::reportRatio("eve_layout", figure,
                               timing.freshEvaluatePerView / previous.freshEvaluatePerView / freshWalk,
                               bench::atMost(1.3));
        }
        previous = timing;
    }
    return 0;
}
