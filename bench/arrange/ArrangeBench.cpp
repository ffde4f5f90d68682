// Prepares and arranges generated groups again and again and prints, per size,
// the candidates one preparation builds, the time per built candidate and the
// total time of one preparation and arrangement. Goals: within the candidate
// budget the time per candidate stays flat (12 leaves, 16 times the candidates
// of 8, at most 1.5 times the time per candidate); past it the total time grows
// at most quadratically with the leaves (160 leaves against 16).
// usage: arrange_bench [--quick | --long]   (--quick: one run each, no verdict; --long: 480 leaves too)
#include "benchsupport/BenchReport.h"
#include "canvas_core/arrange/Arrangeable.h"
#include "testing/ArrangeDoubles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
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

// Marks the root out of date, so every child and the root build their candidates
// anew; the fastest of at least `runs` runs over a quarter of a second or more, so
// a busy machine's pauses stay out of the figures.
Figures measureRuns(Scene& scene, int runs) {
    IArrangeable& root = *scene.hosts.front()->group();
    std::uint64_t built = 0;
    double fastest = 1e30, spent = 0;
    for (int run = 0; run < runs || (runs > 1 && spent < 0.25); ++run) {
        const auto start = std::chrono::steady_clock::now();
        root.SetRootAutoArrange(false);
        for (const auto& leaf : scene.leaves) leaf->Rearrange();
        root.SetRootAutoArrange(true);
        root.Arrange(Rect{0, 0, 640, 480});
        built = scene.built();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        fastest = std::min(fastest, seconds);
        spent += seconds;
    }
    return Figures{built, fastest};
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const bool long_ = argc > 1 && std::strcmp(argv[1], "--long") == 0;
    struct Case {
        std::string name;
        std::size_t leaves;  // 0 for the row
        std::function<std::unique_ptr<Scene>()> make;
    };
    std::vector<std::size_t> sizes{8, 12, 16, 24, 48, 160};
    if (long_) sizes.push_back(480);
    std::vector<Case> cases;
    for (std::size_t n : sizes)
        cases.push_back({"AutoLayout of " + std::to_string(n) + " leaves", n, [n] { return autoLayoutOf(n); }});
    cases.push_back({"Row of 20 Flipping groups", 0, [] { return rowOfFlipping(20); }});

    std::printf("%-30s %10s %16s %14s\n", "group", "built", "us per candidate", "ms per run");
    std::map<std::size_t, Figures> byLeaves;
    for (const Case& c : cases) {
        auto scene = c.make();
        measureRuns(*scene, 1);
        const Figures figures = measureRuns(*scene, quick ? 1 : 20);
        const double perCandidate = figures.secondsPerRun * 1e6 / double(figures.built ? figures.built : 1);
        if (c.leaves) byLeaves[c.leaves] = figures;
        std::printf("%-30s %10llu %16.3f %14.3f\n", c.name.c_str(),
                    static_cast<unsigned long long>(figures.built), perCandidate,
                    figures.secondsPerRun * 1e3);
    }
    if (quick) return 0;
    const auto perCandidate = [&](std::size_t leaves) {
        const Figures& f = byLeaves[leaves];
        return f.secondsPerRun / double(f.built ? f.built : 1);
    };
    bench::reportRatio("arrange", "time per candidate, 12 leaves against 8 (within the budget)",
                       perCandidate(12) / perCandidate(8), bench::atMost(1.5));
    // Quadratic growth gives 1; less than quadratic, less.
    const auto overSquare = [&](std::size_t large, std::size_t small) {
        const double items = double(large) / double(small);
        return byLeaves[large].secondsPerRun / byLeaves[small].secondsPerRun / (items * items);
    };
    bench::reportRatio("arrange", "total time over leaves squared, 160 leaves against 16 (past the budget)",
                       overSquare(160, 16), bench::atMost(1));
    if (long_)
        bench::reportRatio("arrange", "total time over leaves squared, 480 leaves against 48 (past the budget)",
                           overSquare(480, 48), bench::atMost(1));
    return 0;
}
