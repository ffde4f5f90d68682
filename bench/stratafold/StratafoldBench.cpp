// Times the Layers panel over documents of 5, 50 and 500 layers: an eye
// toggle (the show command on one layer and the panel redrawing that row),
// the same command with the panel hidden (what the model alone costs) and,
// for comparison, a full refresh (the panel's rows made again, as Small
// Palette Rows does). The toggle should stay within 1.5 times from 5 to 500
// layers; the refresh grows with the layers.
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

double timeToggles(IDataBase* database, UID layer, int toggles) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < toggles; ++i)
        if (!toggle(database, layer, i % 2 != 0)) return -1;
    return secondsSince(start) / toggles;
}

// Seconds per eye toggle with the panel hidden (the model's own share) and
// shown, and per full refresh; false when a step failed.
bool measure(harness::Ui& ui, int layers, int toggles, double& modelOnly, double& perToggle, double& perRefresh) {
    harness::BuiltDocument built;
    std::string error;
    if (!harness::DocumentBuilder::Build(generate(layers), "bench.json", built, error) ||
        !harness::DocumentBuilder::Select(built, {})) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    const UID middle = built.uid(static_cast<std::uint32_t>(layers / 2 + 1));
    ui.HidePanel(kLayersPanel);
    modelOnly = timeToggles(built.database, middle, toggles);
    if (!ui.ShowPanel(kLayersPanel)) return false;
    perToggle = timeToggles(built.database, middle, toggles);
    if (modelOnly < 0 || perToggle < 0) return false;
    const int refreshes = std::max(2, toggles / 10) & ~1;  // back to the normal rows
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < refreshes; ++i)
        if (!harness::Ui::InvokeAction(kSmallPaletteRows)) return false;
    perRefresh = secondsSince(start) / refreshes;
    harness::DocumentBuilder::Close(built);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::string(argv[1]) == "--quick";
    const int toggles = quick ? 4 : argc > 1 ? std::max(2, std::atoi(argv[1])) : 200;
    harness::HostSession session({harness::HostSession::plugin(L"Stratafold.dll")});
    harness::Ui ui;
    if (!ui.ShowPanel(kLayersPanel)) {
        std::fprintf(stderr, "the Layers panel does not show\n");
        return 1;
    }
    std::printf("%8s %18s %16s %16s\n", "layers", "model alone (ms)", "eye toggle (ms)", "refresh (ms)");
    const std::vector<int> sizes = quick ? std::vector<int>{5, 50} : std::vector<int>{5, 50, 500};
    double firstToggle = 0, firstRefresh = 0, lastToggle = 0, lastRefresh = 0;
    for (const int layers : sizes) {
        double modelOnly = 0, perToggle = 0, perRefresh = 0;
        if (!measure(ui, layers, toggles, modelOnly, perToggle, perRefresh)) {
            std::fprintf(stderr, "measuring %d layers failed\n", layers);
            return 1;
        }
        std::printf("%8d %18.3f %16.3f %16.3f\n", layers, modelOnly * 1000, perToggle * 1000, perRefresh * 1000);
        if (layers == sizes.front()) firstToggle = perToggle, firstRefresh = perRefresh;
        lastToggle = perToggle, lastRefresh = perRefresh;
    }
    // Times differ from machine to machine; their ratios, measured in this one
    // run, are what the goal of a flat eye toggle is judged by.
    std::printf("%d layers against %d: eye toggle %.2f times (goal: at most 1.5), refresh %.2f times\n",
                sizes.back(), sizes.front(), lastToggle / firstToggle, lastRefresh / firstRefresh);
    const std::string stopped = session.Stop();
    if (!stopped.empty()) {
        std::fprintf(stderr, "%s\n", stopped.c_str());
        return 1;
    }
    return 0;
}
