// Adds and finds 1,000 to 100,000 record mappings by key and by identifier
// through the reader module's record map, beside two std::unordered_maps doing
// the same in the same run; prints the ratio and the cost per entry as each
// size is measured, the best of five rounds each. --quick measures 1,000
// once, to prove it runs.
#include "benchsupport/BenchReport.h"
#include "tsmodule/RecordMap.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Adds `count` mappings, then finds each by key and by identifier.
double timeRecordMap(uint32_t count) {
    const auto start = Clock::now();
    RecordMap map;
    for (uint32_t i = 0; i < count; ++i) map.Add(TID_RIX{static_cast<TID>(i % 40), i}, MVID_MVType(i, 7));
    uint32_t found = 0;
    for (uint32_t i = 0; i < count; ++i) {
        MVID_MVType identifier;
        TID_RIX key;
        found += map.FindByKey(TID_RIX{static_cast<TID>(i % 40), i}, identifier);
        found += map.FindByIdentifier(MVID_MVType(i, 7), key);
    }
    if (found != 2 * count) std::printf("record map lost entries\n");
    return secondsSince(start);
}

double timeUnorderedMaps(uint32_t count) {
    const auto start = Clock::now();
    std::unordered_map<uint64_t, uint64_t> byKey;
    std::unordered_map<uint64_t, uint64_t> byIdentifier;
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t key = uint64_t{i % 40} << 32 | i;
        const uint64_t identifier = uint64_t{7} << 32 | i;
        if (byKey.count(key) == 0 && byIdentifier.count(identifier) == 0) {
            byKey.emplace(key, identifier);
            byIdentifier.emplace(identifier, key);
        }
    }
    uint64_t found = 0;
    for (uint32_t i = 0; i < count; ++i) {
        found += byKey.count(uint64_t{i % 40} << 32 | i);
        found += byIdentifier.count(uint64_t{7} << 32 | i);
    }
    if (found != 2ull * count) std::printf("unordered maps lost entries\n");
    return secondsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const uint32_t sizes[] = {1000, 10000, 100000};
    std::printf("%10s %14s %14s %8s %16s\n", "entries", "record map s", "unordered s", "ratio",
                "ns per entry");
    double firstPerEntry = 0, lastPerEntry = 0, lastRatio = 0;
    uint32_t first = 0, last = 0;
    for (uint32_t size : sizes) {
        if (quick && size > 1000) break;
        // The best of a few rounds: the small sizes take well under a millisecond,
        // where one pause of the machine would decide the figure.
        double ours = 1e30, reference = 1e30;
        for (int round = 0; round < (quick ? 1 : 5); ++round) {
            ours = std::min(ours, timeRecordMap(size));
            reference = std::min(reference, timeUnorderedMaps(size));
        }
        std::printf("%10u %14.6f %14.6f %8.2f %16.1f\n", size, ours, reference, ours / reference,
                    ours * 1e9 / size);
        if (first == 0) {
            first = size;
            firstPerEntry = ours / size;
        }
        last = size;
        lastPerEntry = ours / size;
        lastRatio = ours / reference;
    }
    char figure[96];
    std::snprintf(figure, sizeof figure, "adds and finds of %u mappings against std::unordered_map", last);
    bench::reportRatio("legacy-maps", figure, lastRatio, bench::atMost(3));
    if (last > first) {
        // A flat cost per entry was asked for without a number; 1.5 is the
        // bound every other flat cost of the project names.
        std::snprintf(figure, sizeof figure, "time per mapping, %u against %u", last, first);
        bench::reportRatio("legacy-maps", figure, lastPerEntry / firstPerEntry, bench::atMost(1.5));
    }
    return 0;
}
