// A canvas of 500 check boxes and 500 number edits bound to the 60 interface
// cells of a sheet (one sheet declares at most 64), against the same sheet
// watched by 1000 monitors that do nothing. Prints the time of 200 updates that
// change no cell for each and their ratio (the goal is at most 1.5: a display
// compares before it draws, and the visible-change queue runs only when
// something is pending), then the same for 20 updates that change every cell
// (200 with --long; no goal: each redraws all 1000 views, where a monitor
// draws nothing).

#include "benchsupport/BenchReport.h"
#include "canvas_binding/DataModelT.h"
#include "canvas_binding/SessionT.h"
#include "canvas_binding_factory/eve/EveWidgetFactory.h"
#include "canvas_binding_native/EveCanvas.h"

// clang-format off
#include <windows.h>
#include <ole2.h>
#include <gdiplus.h>
// clang-format on

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

using tolvo::any_regular_t;
using tolvo::name_t;
using tolvo::tamsel_canvas::data_model_t;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPairs = 500;

// Interface cells, the only ones a view can both show and write; a sheet holds
// at most 64 of them, so each cell serves several views.
constexpr int kCellsPerKind = 30;

std::string sheetText() {
    std::string text = "sheet bench {\ninterface:\n";
    for (int i = 0; i < kCellsPerKind; ++i) {
        const std::string n = std::to_string(i);
        text += "    b" + n + " : true;\n    n" + n + " : " + n + ";\n";
    }
    return text + "}\n";
}

std::string layoutText() {
    std::string text = "layout bench { view dialog(name: 'Bench') { column() {\n";
    for (int i = 0; i < kPairs; ++i) {
        const std::string n = std::to_string(i);
        const std::string c = std::to_string(i % kCellsPerKind);
        text += " checkbox(name: 'b" + n + "', bind: @b" + c + "); edit_number(bind: @n" + c +
                ", characters: 5);\n";
    }
    return text + "} } }\n";
}

void doNothing(data_model_t&, name_t, const any_regular_t&, void*) {}

name_t cell(char kind, int i) { return name_t((kind + std::to_string(i)).c_str()); }

// Seconds for `updates` updates of the model. Without changes one cell is set
// to the value it holds; with changes every cell gets a new value.
double timeUpdates(data_model_t& model, int updates, bool changeEveryCell) {
    const auto start = Clock::now();
    for (int round = 1; round <= updates; ++round) {
        if (!changeEveryCell) {
            model.set_cell_value(cell('n', 0), any_regular_t(0.0));
        } else {
            for (int i = 0; i < kCellsPerKind; ++i) {
                model.set_cell_value(cell('b', i), any_regular_t(round % 2 == 0));
                model.set_cell_value(cell('n', i), any_regular_t(static_cast<double>(i + round)));
            }
        }
        model.update();
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Timing {
    double canvas, monitors;
};

Timing compare(data_model_t& shown, data_model_t& watched, int updates, bool changeEveryCell) {
    return {timeUpdates(shown, updates, changeEveryCell), timeUpdates(watched, updates, changeEveryCell)};
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const bool longRun = argc > 1 && std::strcmp(argv[1], "--long") == 0;
    const int updates = quick ? 5 : 200;
    const int changingUpdates = quick ? 2 : longRun ? 200 : 20;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ULONG_PTR gdiplus = 0;
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&gdiplus, &input, nullptr);
    int status = 0;
    {
        tolvo::tamsel_canvas::session_t session{tolvo::dictionary_t()};
        zeladameve::install_eve_widget_factory();
        const auto start = Clock::now();
        const std::string sheet = sheetText();
        const std::string layout = layoutText();
        data_model_t shown(sheet.data(), static_cast<unsigned long>(sheet.size()), tolvo::dictionary_t());
        data_model_t watched(sheet.data(), static_cast<unsigned long>(sheet.size()), tolvo::dictionary_t());
        HWND canvas = nullptr;
        tolvo::tamsel_canvas::eve_canvas_create(
            nullptr, layout.data(), static_cast<unsigned long>(layout.size()), shown, tolvo::dictionary_t(),
            nullptr, nullptr, canvas, nullptr, nullptr);
        for (int i = 0; i < kPairs; ++i) {
            watched.monitor_cell_value(cell('b', i % kCellsPerKind), doNothing, nullptr);
            watched.monitor_cell_value(cell('n', i % kCellsPerKind), doNothing, nullptr);
        }
        std::printf("canvas of %d views and the watched sheet made in %.3f s\n", 2 * kPairs,
                    std::chrono::duration<double>(Clock::now() - start).count());
        if (!canvas) {
            std::printf("the bench layout could not be shown\n");
            status = 1;
        } else {
            const Timing same = compare(shown, watched, updates, false);
            std::printf(
                "%d updates changing no cell: canvas %.4f s, do-nothing monitors %.4f s, ratio %.2f\n",
                updates, same.canvas, same.monitors, same.canvas / same.monitors);
            bench::reportRatio("eve_canvas", "updates changing no cell, canvas against do-nothing monitors",
                               same.canvas / same.monitors, bench::atMost(1.5));
            const Timing every = compare(shown, watched, changingUpdates, true);
            std::printf(
                "%d updates changing every cell: canvas %.4f s, do-nothing monitors %.4f s, ratio %.2f\n",
                changingUpdates, every.canvas, every.monitors, every.canvas / every.monitors);
            DestroyWindow(canvas);
        }
    }
    Gdiplus::GdiplusShutdown(gdiplus);
    CoUninitialize();
    return status;
}
