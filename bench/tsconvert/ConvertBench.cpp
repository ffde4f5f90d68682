// Converts a scratch area's worth of source records of each widened class, as
// one converting range read does, again and again, and prints the time per
// record and per megabyte beside a plain copy of the same bytes. --quick runs
// a few rounds, to prove it runs.
#include "benchsupport/BenchReport.h"
#include "convert/LayoutConverters.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kScratch = 65536;

// Keeps the results from being optimised away.
volatile uint64_t sink = 0;

struct Case {
    const char* name;
    uint8_t tableClass;
    uint32_t sourceSize;
    uint32_t canonicalSize;
    void (*convert)(uint8_t, const void*, uint32_t, void*);
};

template <typename Converter>
void convertWith(uint8_t tableClass, const void* source, uint32_t count, void* destination) {
    Converter().ConvertRecords(tableClass, source, count, destination);
}

void copyOnly(uint8_t, const void* source, uint32_t count, void* destination) {
    std::memcpy(destination, source, count);
}

const Case kCases[] = {
    {"plain copy (64 KB)", 0, 1, 1, &copyOnly},
    {"6E stories 36->40", 26, 36, 40, &convertWith<TS6ETo7JConverter>},
    {"7E paragraph formats 80->92", 11, 80, 92, &convertWith<TS7ETo7JConverter>},
    {"6E paragraph styles 334->354", 20, 334, 354, &convertWith<TS6ETo7JConverter>},
    {"6J drawing objects 136->258", 25, 136, 258, &convertWith<TS6JTo7JConverter>},
    {"6E TSRK records 172->294", 18, 172, 294, &convertWith<TS6ETo7JConverter>},
    {"7E publications 2450->2474", 24, 2450, 2474, &convertWith<TS7ETo7JConverter>},
    {"6E publications 2408->2474", 24, 2408, 2474, &convertWith<TS6ETo7JConverter>},
};

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::string(argv[1]) == "--quick";
    const unsigned rounds = quick ? 3 : 2000;
    std::vector<uint8_t> source(kScratch), destination(kScratch * 2);
    for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(i * 131 + 7);
    std::printf("%-32s %12s %12s %14s\n", "records", "ns/record", "MB/s source", "against copy");
    double copyRate = 0, slowest = 0;
    const char* slowestName = "";
    for (const Case& c : kCases) {
        const uint32_t count = kScratch / c.sourceSize;
        const auto start = Clock::now();
        for (unsigned round = 0; round < rounds; ++round) {
            c.convert(c.tableClass, source.data(), c.sourceSize == 1 ? kScratch : count, destination.data());
            sink = sink + destination[round % (count * c.canonicalSize)];
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const double records = double(rounds) * count;
        const double rate = double(rounds) * count * c.sourceSize / seconds;
        if (copyRate == 0) copyRate = rate;
        std::printf("%-32s %12.1f %12.1f %14.2f\n", c.name, seconds * 1e9 / records, rate / 1e6,
                    copyRate / rate);
        if (copyRate / rate > slowest) {
            slowest = copyRate / rate;
            slowestName = c.name;
        }
    }
    // No goal was set; the slowest converter against the copy is the figure to watch.
    const std::string figure =
        std::string("time per source byte of the slowest, ") + slowestName + ", against a copy";
    bench::reportFigure("tsconvert", figure.c_str(), slowest);
    return 0;
}
