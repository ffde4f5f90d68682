// Prepares and arranges generated groups again and again and prints, per size,
// the candidates one preparation builds, the time per built candidate and the
// total time of one preparation and arrangement.
#include "canvas_core/arrange/Arrangeable.h"
#include "testing/ArrangeDoubles.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zelcore::arrange;

using testing::TestHost;
using testing::TestLeaf;

struct Scene {
    std::vector<std::unique_ptr<TestLeaf>> leaves;
    std::vector<std::unique_ptr<TestHost>> hosts;

    TestLeaf& leaf(std::size_t i) {
        leaves.push_back(std::make_unique<TestLeaf>(20.0f + float(i % 7) * 9, 12.0f + float(i % 5) * 4));
        leaves.back()->stretch(true, false);
        return *leaves.back();
    }
    TestHost& host(GroupKind kind) {
        hosts.push_back(std::make_unique<TestHost>(kind));
        hosts.back()->setSpacing(4, 4);
        return *hosts.back();
    }
    std::uint64_t built() const {
        std::uint64_t built = 0;
        for (const auto& host : hosts) built += host->group()->builtCandidates();
        return built;
    }
};

std::unique_ptr<Scene> autoLayoutOf(std::size_t count) {
    auto scene = std::make_unique<Scene>();
    TestHost& host = scene->host(GroupKind::AutoLayout);
    for (std::size_t i = 0; i < count; ++i) host.items.push_back(&scene->leaf(i));
    return scene;
}

std::unique_ptr<Scene> rowOfFlipping(std::size_t count) {
    auto scene = std::make_unique<Scene>();
    TestHost& row = scene->host(GroupKind::Row);
    for (std::size_t i = 0; i < count; ++i) {
        TestHost& flipping = scene->host(GroupKind::Flipping);
        flipping.items = {&scene->leaf(2 * i), &scene->leaf(2 * i + 1)};
        row.items.push_back(flipping.group().get());
    }
    return scene;
}

struct Figures {
    std::uint64_t built;
    double secondsPerRun;
};

// Marks the root out of date, so every child and the root build their candidates anew.
Figures measureRuns(Scene& scene, int runs) {
    IArrangeable& root = *scene.hosts.front()->group();
    std::uint64_t built = 0;
    auto start = std::chrono::steady_clock::now();
    for (int run = 0; run < runs; ++run) {
        root.SetRootAutoArrange(false);
        for (const auto& leaf : scene.leaves) leaf->Rearrange();
        root.SetRootAutoArrange(true);
        root.Arrange(Rect{0, 0, 640, 480});
        built = scene.built();
    }
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return Figures{built, elapsed.count() / runs};
}

}  // namespace

int main(int argc, char** argv) {
    bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    struct Case {
        std::string name;
        std::function<std::unique_ptr<Scene>()> make;
    };
    std::vector<Case> cases;
    for (std::size_t n : {8, 12, 16, 24, 48})
        cases.push_back({"AutoLayout of " + std::to_string(n) + " leaves", [n] { return autoLayoutOf(n); }});
    cases.push_back({"Row of 20 Flipping groups", [] { return rowOfFlipping(20); }});

    std::printf("%-30s %10s %16s %14s\n", "group", "built", "us per candidate", "ms per run");
    double perCandidate8 = 0, perCandidate12 = 0;
    for (const Case& c : cases) {
        auto scene = c.make();
        measureRuns(*scene, 1);
        Figures figures = measureRuns(*scene, quick ? 1 : 20);
        double perCandidate = figures.secondsPerRun * 1e6 / double(figures.built ? figures.built : 1);
        if (c.name == "AutoLayout of 8 leaves") perCandidate8 = perCandidate;
        if (c.name == "AutoLayout of 12 leaves") perCandidate12 = perCandidate;
        std::printf("%-30s %10llu %16.3f %14.3f\n", c.name.c_str(),
                    static_cast<unsigned long long>(figures.built), perCandidate,
                    figures.secondsPerRun * 1e3);
    }
    std::printf("time per candidate, 12 leaves against 8: %.2f\n", perCandidate12 / perCandidate8);
    return 0;
}
