// Swaps full chunks (up to 61,440 bytes) of every class that has a plan, in
// each of the four layouts, over and over, and prints the bytes swapped a
// second per class and for the layout as a whole. The plans run in place and
// allocate nothing, so the figure is the interpreter's own cost per record;
// a copy of the same chunk, in the same run, is the yardstick. --quick swaps each chunk once, to prove it runs.
#include "benchsupport/BenchReport.h"
#include "convert/SwapPlans.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kLargestChunk = 61440;

// Keeps the copies from being optimised away.
volatile uint8_t sink = 0;

struct Layout {
    const char* name;
    const SwapLayoutPlans* plans;
};

const Layout kLayouts[] = {
    {"6E", &kSwapPlans6E}, {"6J", &kSwapPlans6J}, {"7E", &kSwapPlans7E}, {"7J", &kSwapPlans7J}};

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::string(argv[1]) == "--quick";
    const int rounds = quick ? 1 : 200;
    std::vector<uint8_t> chunk(kLargestChunk);
    for (size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<uint8_t>(i * 37 + 11);
    std::vector<uint8_t> copy(kLargestChunk);
    const int copies = rounds * 100;
    const auto copyStart = Clock::now();
    for (int round = 0; round < copies; ++round) {
        chunk[round % kLargestChunk] ^= 1;
        std::memcpy(copy.data(), chunk.data(), kLargestChunk);
    }
    const double copyRate =
        double(kLargestChunk) * copies / std::chrono::duration<double>(Clock::now() - copyStart).count();
    std::printf("copy of the chunk %24.1f MB/s\n", copyRate / 1e6);
    std::printf("%-6s %-6s %10s %12s\n", "layout", "class", "records", "MB/s");
    double slowest = 0;
    const char* slowestLayout = "";
    for (const Layout& layout : kLayouts) {
        double layoutBytes = 0, layoutSeconds = 0;
        for (const SwapClassPlan& plan : layout.plans->classes) {
            const size_t size = plan.recordSize ? plan.recordSize : 1;
            const auto count = static_cast<uint32_t>(kLargestChunk / size);
            const auto start = Clock::now();
            for (int round = 0; round < rounds; ++round)
                swapRecords(*layout.plans, plan.tableClass, chunk.data(), count);
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            const double bytes = double(count) * size * rounds;
            layoutBytes += bytes;
            layoutSeconds += seconds;
            std::printf("%-6s %-6u %10u %12.1f\n", layout.name, unsigned(plan.tableClass), unsigned(count),
                        seconds > 0 ? bytes / seconds / 1e6 : 0.0);
        }
        std::printf("%-6s %-6s %10s %12.1f\n", layout.name, "all", "",
                    layoutSeconds > 0 ? layoutBytes / layoutSeconds / 1e6 : 0.0);
        if (layoutSeconds > 0 && copyRate * layoutSeconds / layoutBytes > slowest) {
            slowest = copyRate * layoutSeconds / layoutBytes;
            slowestLayout = layout.name;
        }
    }
    // No goal was set; the slowest layout against the copy is the figure to watch.
    const std::string figure =
        std::string("time per byte swapped, layout ") + slowestLayout + ", against a copy";
    bench::reportFigure("tsswap", figure.c_str(), slowest);
    sink = copy[0];
    return 0;
}
