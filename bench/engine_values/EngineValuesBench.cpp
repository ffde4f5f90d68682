// Measures dictionary_t insert and find against std::unordered_map with the same
// keys and values, and the interning of 100000 distinct names. Prints times and
// the ratio dictionary_t / std::unordered_map (below 1 means faster).

#include "benchsupport/BenchReport.h"
#include "canvas_values/DictionaryT.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

using namespace tolvo;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Every round starts from an empty map, so growing the table, building the values and destroying
// the map at the end of the round all count towards the time.
template <typename Map>
double timeInserts(const std::vector<name_t>& keys, int rounds) {
    const auto start = Clock::now();
    for (int r = 0; r != rounds; ++r) {
        Map map;
        for (std::size_t i = 0; i != keys.size(); ++i)
            map.insert({keys[i], any_regular_t(static_cast<double>(i))});
        // Equal keys would collapse into one entry and leave the map smaller than the list, which
        // would make the insert times incomparable.
        if (map.size() != keys.size()) std::printf("size mismatch\n");
    }
    return secondsSince(start);
}

// The map is filled before the clock starts, so only lookups are timed. Each hit is dereferenced
// without a test against end(), which holds because the same keys were just inserted.
template <typename Map>
double timeFinds(const std::vector<name_t>& keys, const std::vector<name_t>& misses, int rounds,
                 double& checksum) {
    Map map;
    for (std::size_t i = 0; i != keys.size(); ++i)
        map.insert({keys[i], any_regular_t(static_cast<double>(i))});
    const auto start = Clock::now();
    for (int r = 0; r != rounds; ++r) {
        // Key i holds the value i, so with 16 keys the hits add 0 + 1 + ... + 15 = 120 per round,
        // and the 16 misses add 1 each, giving 136.
        for (const name_t& k : keys) checksum += map.find(k)->second.template cast<double>();
        for (const name_t& k : misses) checksum += map.find(k) == map.end() ? 1 : 0;
    }
    return secondsSince(start);
}

void show(const char* what, double ours, double standard) {
    std::printf("%-34s dictionary_t %8.4f s   std::unordered_map %8.4f s   ratio %.2f\n", what, ours,
                standard, ours / standard);
}

}  // namespace

int main() {
    using StandardMap = std::unordered_map<name_t, any_regular_t>;
    // Collects a result from every lookup and is printed at the end, so the compiler cannot drop
    // the timed work as unused.
    double checksum = 0;

    for (const std::size_t size : {16u, 1000u, 100000u}) {
        std::vector<name_t> keys, misses;
        for (std::size_t i = 0; i != size; ++i) {
            keys.push_back(name_t(("bench_key_" + std::to_string(i)).c_str()));
            misses.push_back(name_t(("bench_miss_" + std::to_string(i)).c_str()));
        }
        // Keeps the number of lookups equal across sizes: 16 keys run 125000 rounds, 1000 run 2000
        // and 100000 run 20, each 2000000 hits and as many misses. Inserts use a quarter of the
        // rounds plus one, so 100000 keys are inserted 6 times.
        const int rounds = static_cast<int>(2000000 / size);
        char label[64], figure[96];
        std::snprintf(label, sizeof label, "insert %zu keys x %d", size, rounds / 4 + 1);
        const double insertOurs = timeInserts<dictionary_t>(keys, rounds / 4 + 1);
        const double insertStandard = timeInserts<StandardMap>(keys, rounds / 4 + 1);
        show(label, insertOurs, insertStandard);
        std::snprintf(figure, sizeof figure, "insert of %zu keys against std::unordered_map", size);
        bench::reportFigure("engine_values", figure, insertOurs / insertStandard);
        std::snprintf(label, sizeof label, "find %zu hits+misses x %d", size, rounds);
        const double findOurs = timeFinds<dictionary_t>(keys, misses, rounds, checksum);
        const double findStandard = timeFinds<StandardMap>(keys, misses, rounds, checksum);
        show(label, findOurs, findStandard);
        // Lookups promise one hash and one chain walk, as the standard map's do.
        std::snprintf(figure, sizeof figure, "find among %zu keys against std::unordered_map", size);
        bench::reportRatio("engine_values", figure, findOurs / findStandard, bench::atMost(1.0));
    }

    std::vector<std::string> texts;
    // The largest product, 99999 * 7919 = 791892081, still fits a 32-bit int. The strings are
    // built before the clock starts, so their cost stays out of both passes.
    for (int i = 0; i != 100000; ++i) texts.push_back("interned_name_" + std::to_string(i * 7919));
    auto start = Clock::now();
    for (const std::string& t : texts) checksum += name_t(t.c_str()).c_str()[0];
    const double first = secondsSince(start);
    start = Clock::now();
    // The same texts in the same order, so this pass measures finding names that the loop above
    // has already created.
    for (const std::string& t : texts) checksum += name_t(t.c_str()).c_str()[0];
    const double again = secondsSince(start);
    std::printf("name_t interning of 100000 distinct names: %.4f s new, %.4f s already interned\n", first,
                again);
    std::printf("(checksum %g)\n", checksum);
    return 0;
}
