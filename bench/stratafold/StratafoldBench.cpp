// Times the Layers panel over documents of 5, 50 and 500 layers (5000 too
// with --long): an eye toggle (the show command on one layer and the panel
// redrawing that row), the same command with the panel hidden (what the model
// alone costs) and a full refresh (the panel's rows made again, as Small
// Palette Rows does). Goals: the toggle stays within 1.5 times from 5 to 500
// layers (and to 5000 with --long); the refresh grows no faster than the
// layers, its time per layer at ten times the layers at most 1.5 times what
// it was.
#include "benchsupport/BenchReport.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Ui.h"
#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/ICommand.h"
#include "lintel/ILayers.h"
#include "lintel/InterfacePtr.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kLayersPanel = 0x4820, kSmallPaletteRows = 0x480A;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::string generate(int layers) {
    std::string text = R"({"hostdoc": 1, "layers": [)";
    for (int i = 1; i <= layers; ++i)
        text += (i > 1 ? ", " : "") + std::string(R"({"uid": )") + std::to_string(i) + R"(, "name": "Layer )" +
                std::to_string(i) + "\"}";
    return text + R"(], "pages": [{"uid": 100000, "items": []}]})";
}

bool toggle(IDataBase* database, UID layer, bool show) {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kShowLayerCmdBoss));
    if (!command) return false;
    command->SetTarget(database);
    command->SetItemList(&layer, 1);
    InterfacePtr<IBoolData> yes(command.get(), kBoolDataIID);
    if (yes) yes->Set(show ? kTrue : kFalse);
    return CmdUtils::ProcessCommand(command.get()) == kSuccess;
}

// Seconds per toggle in the fastest batch: a toggle takes microseconds, so
// a batch the machine's other work interrupted says little about it.
double timeToggles(IDataBase* database, UID layer, int toggles) {
    constexpr int kBatch = 20;
    double best = 1e9;
    for (int done = 0; done < toggles;) {
        const int batch = std::min(kBatch, toggles - done);
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < batch; ++i, ++done)
            if (!toggle(database, layer, done % 2 != 0)) return -1;
        best = std::min(best, secondsSince(start) / batch);
    }
    return best;
}

struct Timing {
    int layers;
    double modelOnly, perToggle, perRefresh;  // seconds
};

// The best of a few rounds: the machine may be busy with other work.
constexpr int kRounds = 3;

// Seconds per eye toggle with the panel hidden (the model's own share) and
// shown, and per full refresh; false when a step failed.
bool measure(harness::Ui& ui, int toggles, int refreshes, Timing& timing) {
    harness::BuiltDocument built;
    std::string error;
    if (!harness::DocumentBuilder::Build(generate(timing.layers), "bench.json", built, error) ||
        !harness::DocumentBuilder::Select(built, {})) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    const UID middle = built.uid(static_cast<std::uint32_t>(timing.layers / 2 + 1));
    timing.modelOnly = timing.perToggle = timing.perRefresh = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        ui.HidePanel(kLayersPanel);
        const double modelOnly = timeToggles(built.database, middle, toggles);
        if (!ui.ShowPanel(kLayersPanel)) return false;
        const double perToggle = timeToggles(built.database, middle, toggles);
        if (modelOnly < 0 || perToggle < 0) return false;
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < refreshes; ++i)
            if (!harness::Ui::InvokeAction(kSmallPaletteRows)) return false;
        timing.modelOnly = std::min(timing.modelOnly, modelOnly);
        timing.perToggle = std::min(timing.perToggle, perToggle);
        timing.perRefresh = std::min(timing.perRefresh, secondsSince(start) / refreshes);
    }
    harness::DocumentBuilder::Close(built);
    return true;
}

std::string figure(const char* what, int larger, int smaller) {
    return std::string(what) + ", " + std::to_string(larger) + " layers against " + std::to_string(smaller);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string option = argc > 1 ? argv[1] : "";
    const bool quick = option == "--quick", longRun = option == "--long";
    const int toggles = quick ? 4 : argc > 1 && !longRun ? std::max(2, std::atoi(argv[1])) : 1000;
    harness::HostSession session({harness::HostSession::plugin(L"Stratafold.dll")});
    harness::Ui ui;
    if (!ui.ShowPanel(kLayersPanel)) {
        std::fprintf(stderr, "the Layers panel does not show\n");
        return 1;
    }
    std::printf("%8s %18s %16s %16s %18s\n", "layers", "model alone (ms)", "eye toggle (ms)", "refresh (ms)",
                "per layer (us)");
    std::vector<int> sizes{5, 50};
    if (!quick) sizes.push_back(500);
    if (longRun) sizes.push_back(5000);
    std::vector<Timing> timings;
    for (const int layers : sizes) {
        // Refreshes come in pairs, back to the normal rows; fewer of them
        // where each makes thousands of rows.
        const int refreshes = quick ? 2 : layers >= 5000 ? 4 : 20;
        Timing timing{layers, 0, 0, 0};
        // A toggle costs the same at every size, so every size makes as many.
        if (!measure(ui, toggles, refreshes, timing)) {
            std::fprintf(stderr, "measuring %d layers failed\n", layers);
            return 1;
        }
        std::printf("%8d %18.4f %16.4f %16.3f %18.2f\n", layers, timing.modelOnly * 1000, timing.perToggle * 1000,
                    timing.perRefresh * 1000, timing.perRefresh * 1e6 / layers);
        // Times differ from machine to machine; their ratios, measured in
        // this one run, are what the goals are judged by.
        if (!timings.empty() && layers >= (quick ? 50 : 500)) {
            const Timing& before = timings.back();
            bench::reportRatio("stratafold",
                               figure("full refresh, time per layer", layers, before.layers).c_str(),
                               (timing.perRefresh / layers) / (before.perRefresh / before.layers), bench::atMost(1.5));
        }
        if (layers == (quick ? 50 : 500) || layers == 5000)
            bench::reportRatio("stratafold", figure("eye toggle", layers, timings.front().layers).c_str(),
                               timing.perToggle / timings.front().perToggle, bench::atMost(1.5));
        timings.push_back(timing);
    }
    const std::string stopped = session.Stop();
    if (!stopped.empty()) {
        std::fprintf(stderr, "%s\n", stopped.c_str());
        return 1;
    }
    return 0;
}
