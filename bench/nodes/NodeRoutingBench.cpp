// Routes mouse presses at random points through balanced trees of views (ten
// children per node, strips that alternate between columns and rows at each level)
// and updates the hover path for each event, as the window procedure does for a
// move. Trees of 10^3 and 10^4 nodes are measured in the same run; prints the best
// of a few rounds per event and the ratio large / small (the goal is at most 1.5).

#include "benchsupport/BenchReport.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "testing/RecordingRootNode.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <random>
#include <vector>

namespace {

using namespace zelui::ui;
using Clock = std::chrono::steady_clock;
constexpr float kSide = 1000.0f;
constexpr int kChildrenPerNode = 10;

// Adds nodes level by level, each node's children splitting it into ten strips.
CountedRef<nodes_testing::RecordingRootNode> makeTree(int nodeCount) {
    CountedRef<nodes_testing::RecordingRootNode> root(
        new nodes_testing::RecordingRootNode({0, 0, kSide, kSide}));
    std::deque<std::pair<UI_Node*, int>> open{{root.get(), 0}};
    int made = 1;
    while (made < nodeCount) {
        auto [parent, depth] = open.front();
        open.pop_front();
        const RectF area = parent->GetBounds(false);
        for (int i = 0; i < kChildrenPerNode && made < nodeCount; ++i, ++made) {
            const bool columns = depth % 2 == 0;
            const float w = columns ? area.width / kChildrenPerNode : area.width;
            const float h = columns ? area.height : area.height / kChildrenPerNode;
            CountedRef<UI_SubView> child(new UI_SubView);
            child->SetBounds({columns ? w * i : 0, columns ? 0 : h * i, w, h});
            child->SetVisible(true);
            parent->AddChild(child.get());
            open.push_back({child.get(), depth + 1});
        }
    }
    return root;
}

std::vector<MouseEvent> makeEvents(int count) {
    std::mt19937 random(40);
    std::uniform_real_distribution<float> coordinate(0.0f, kSide);
    std::vector<MouseEvent> events;
    for (int i = 0; i < count; ++i)
        events.emplace_back(PointT<float>{coordinate(random), coordinate(random)}, kButtonLeft, kMouseMove, 0,
                            0, OS_Event(), 0);
    return events;
}

// Seconds per event, the best of the rounds.
double secondsPerEvent(UI_NodeManager& manager, int nodeCount, const std::vector<MouseEvent>& events,
                       int rounds) {
    CountedRef<nodes_testing::RecordingRootNode> root = makeTree(nodeCount);
    double best = 1e9;
    for (int round = 0; round != rounds; ++round) {
        const auto start = Clock::now();
        for (const MouseEvent& event : events) {
            UI_Node::RouteMouseEvent(root.get(), event, event.position, false);
            manager.UpdateHoverAt(root.get(), event);
        }
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    manager.SetHoveredNode(nullptr, events.front());
    return best / static_cast<double>(events.size());
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const std::vector<MouseEvent> events = makeEvents(quick ? 1000 : 100000);
    const int rounds = quick ? 1 : 3;
    UI_NodeManager manager;
    std::printf("events: %zu per tree\n", events.size());
    const double small = secondsPerEvent(manager, 1000, events, rounds);
    std::printf("10^3 nodes: %.3f us per event\n", small * 1e6);
    const double large = secondsPerEvent(manager, 10000, events, rounds);
    std::printf("10^4 nodes: %.3f us per event\n", large * 1e6);
    bench::reportRatio("nodes", "time per routed event, 10^4 nodes against 10^3", large / small,
                       bench::atMost(1.5));
    return 0;
}
