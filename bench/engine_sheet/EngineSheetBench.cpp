// Builds sheets of 10^4 and 10^5 cells (10^3 and 10^4 with --quick, up to 10^6
// with --long) and times, per cell, their declaration, their first update and
// an update after one set; a sheet that grows linearly keeps the ratio of the
// time per cell of one size to that of a tenth the size near 1.
//
// Each cell's expression reads earlier cells picked at random across the whole
// sheet, so the larger sheet's reads miss the processor's caches more often.
// Beside the sheet, a plain walk over as many bytes per cell, reading the same
// cells in the same pattern, measures what that costs on this machine alone:
// the update's growth is judged over the walk's.
//
// The shape: 64 interface cells first (the most a sheet can have, since only
// cells numbered below 128 own a contribution bit), then inputs, logic cells
// and outputs that each read two or three earlier cells picked at random (so
// chains of cells reading cells stay shallow), and one relate clause per
// hundred cells tying an output to the first interface cell.

#include "benchsupport/BenchReport.h"
#include "canvas_parsing/ExpressionParser.h"
#include "canvas_sheet/SheetT.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace tolvo;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kInterfaces = 64;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

array_t parse(const std::string& text) {
    std::istringstream in(text);
    expression_parser parser(in, line_position_t(name_t("bench")));
    array_t program;
    parser.require_expression(program);
    return program;
}

// Ten random letters per cell, as varied as the names people give cells: the
// name hash folds systematic names such as "c12345" into a few thousand values,
// so a sheet of them would measure the hash's collisions rather than the sheet.
std::vector<std::string> makeNames(int cells, std::mt19937& random) {
    std::vector<std::string> names;
    std::set<std::string> seen;
    while (static_cast<int>(names.size()) != cells) {
        std::string name;
        for (int i = 0; i != 10; ++i) name += static_cast<char>('a' + random() % 26);
        if (seen.insert(name).second) names.push_back(name);
    }
    return names;
}

enum class Kind { Interface, Input, Logic, Output, Relation };

// One declaration, parsed before the clock starts.
struct Declaration {
    Kind kind;
    name_t name;
    array_t expression;
    std::vector<relation_term_t> terms;
    std::vector<int> reads;  // the cells its expression names
};

std::vector<Declaration> makeDeclarations(int cells, std::vector<std::string>& names) {
    std::mt19937 random(7);
    names = makeNames(cells, random);
    std::vector<Declaration> declarations;
    std::vector<int> readable;  // cell numbers that expressions may name
    std::vector<int> outputs;
    int next = 0;
    for (int i = 0; i != kInterfaces; ++i, next += 2) {
        declarations.push_back(
            {Kind::Interface, name_t(names[next].c_str()), parse(std::to_string(i)), {}, {}});
        readable.push_back(next);
    }
    while (next < cells) {
        const int n = next++;
        const name_t name(names[n].c_str());
        const unsigned choice = random() % 3;
        if (choice == 0) {
            declarations.push_back({Kind::Input, name, parse(std::to_string(n % 10)), {}, {}});
        } else {
            std::vector<int> reads{readable[random() % readable.size()]};
            const int count = 2 + static_cast<int>(random() % 2);
            while (static_cast<int>(reads.size()) != count)
                reads.push_back(readable[random() % readable.size()]);
            std::string text = names[reads[0]];
            for (std::size_t r = 1; r != reads.size(); ++r) text += " + " + names[reads[r]];
            declarations.push_back({choice == 1 ? Kind::Logic : Kind::Output, name, parse(text), {}, reads});
            if (choice == 2) outputs.push_back(n);
        }
        readable.push_back(n);
        if (n % 100 == 99 && !outputs.empty()) {
            const name_t tied(names[outputs.back()].c_str());
            const name_t first(names[0].c_str());
            const line_position_t position(name_t("bench"));
            declarations.push_back({Kind::Relation,
                                    name_t(),
                                    {},
                                    {{first, position, parse(names[outputs.back()] + " * 2")},
                                     {tied, position, parse(names[0] + " + 1")}},
                                    {}});
        }
    }
    return declarations;
}

void declare(sheet_t& sheet, const std::vector<Declaration>& declarations) {
    const line_position_t position(name_t("bench"));
    for (const Declaration& d : declarations) {
        switch (d.kind) {
        case Kind::Interface:
            sheet.add_interface(d.name, true, position, d.expression, position, {});
            break;
        case Kind::Input:
            sheet.add_input(d.name, position, d.expression);
            break;
        case Kind::Logic:
            sheet.add_logic(d.name, position, d.expression);
            break;
        case Kind::Output:
            sheet.add_output(d.name, position, d.expression);
            break;
        case Kind::Relation:
            sheet.add_relation(position, {}, d.terms);
            break;
        }
    }
}

// Bytes the process has committed (the private bytes Wine leaves at 0).
std::size_t committedBytes() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                         sizeof counters);
    return counters.PagefileUsage;
}

// Per cell: reads a word of the cell's own share of the memory and of every
// cell its expression names, the cells taken in a shuffled order as the sheet
// takes its outputs in the order of its hash table.
double walkSecondsPerCell(const std::vector<Declaration>& declarations, int cells, std::size_t bytesPerCell) {
    const std::size_t stride = std::max<std::size_t>(bytesPerCell / sizeof(unsigned), 1);
    std::vector<unsigned> memory(stride * cells, 1u);
    std::vector<const Declaration*> order;
    std::vector<int> owners;
    int next = 0;
    for (const Declaration& d : declarations) {
        if (d.kind == Kind::Relation) continue;
        order.push_back(&d);
        owners.push_back(next);
        next += d.kind == Kind::Interface ? 2 : 1;
    }
    std::vector<std::size_t> shuffled(order.size());
    std::iota(shuffled.begin(), shuffled.end(), 0);
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(3));
    unsigned sum = 0;
    double best = 1e300;
    for (int round = 0; round != 3; ++round) {
        const Clock::time_point start = Clock::now();
        for (std::size_t i : shuffled) {
            sum += memory[owners[i] * stride];
            for (int read : order[i]->reads) sum += memory[read * stride + (sum & 1)];
        }
        best = std::min(best, secondsSince(start) / cells);
    }
    if (sum == 0) std::printf("nothing read\n");
    return best;
}

struct Timings {
    double declaration;
    double firstUpdate;
    double updateAfterSet;
    double walk;
};

// The best of `rounds` sheets of each figure; the machine is shared.
Timings measure(int cells, int rounds) {
    std::vector<std::string> names;
    const std::vector<Declaration> declarations = makeDeclarations(cells, names);
    Timings t{1e300, 1e300, 1e300, 0};
    std::size_t bytesPerCell = 0;
    for (int round = 0; round != rounds; ++round) {
        sheet_t sheet;
        const std::size_t before = committedBytes();
        Clock::time_point start = Clock::now();
        declare(sheet, declarations);
        t.declaration = std::min(t.declaration, secondsSince(start) / cells);

        start = Clock::now();
        sheet.update();
        t.firstUpdate = std::min(t.firstUpdate, secondsSince(start) / cells);
        bytesPerCell = std::max(bytesPerCell, (committedBytes() - before) / cells);

        start = Clock::now();
        sheet.set(name_t(names[2].c_str()), any_regular_t(5 + round));
        sheet.update();
        t.updateAfterSet = std::min(t.updateAfterSet, secondsSince(start) / cells);
    }
    t.walk = walkSecondsPerCell(declarations, cells, bytesPerCell);
    std::printf("%8d cells, %u bytes each: declaration %.3f us, first update %.3f us, update after a set "
                "%.3f us per cell; a walk over as many bytes %.4f us per cell\n",
                cells, static_cast<unsigned>(bytesPerCell), t.declaration * 1e6, t.firstUpdate * 1e6,
                t.updateAfterSet * 1e6, t.walk * 1e6);
    return t;
}

// Growth of the time per cell between a size and ten times that size.
void reportGrowth(const Timings& small, const Timings& large, int largeCells) {
    const double walk = large.walk / small.walk;
    const double first = large.firstUpdate / small.firstUpdate;
    const double afterSet = large.updateAfterSet / small.updateAfterSet;
    std::printf(
        "time per cell at %d over a tenth the size: declaration %.2f, first update %.2f, update after a "
        "set %.2f, the walk %.2f\n",
        largeCells, large.declaration / small.declaration, first, afterSet, walk);
    char figure[120];
    const auto report = [&](const char* what, double ratio) {
        std::snprintf(figure, sizeof figure, "%s, time per cell %d against %d", what, largeCells,
                      largeCells / 10);
        bench::reportRatio("engine_sheet", figure, ratio, bench::atMost(1.3));
    };
    report("declaration", large.declaration / small.declaration);
    report("first update", first);
    report("update after a set", afterSet);
    // The walk reads the cells the update reads and nothing else, so its
    // growth is what the caches alone make of the larger sheet; this is what
    // the update adds on top of it (a lenient figure: the walk is all cache
    // misses, the update mostly work).
    report("update after a set over a plain walk's growth", afterSet / walk);
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const bool long_ = argc > 1 && std::strcmp(argv[1], "--long") == 0;
    std::vector<int> sizes{10000, 100000};
    if (quick) sizes = {1000, 10000};
    if (long_) sizes.push_back(1000000);
    Timings previous = measure(sizes[0], 3);
    for (std::size_t i = 1; i != sizes.size(); ++i) {
        const Timings next = measure(sizes[i], sizes[i] > 100000 ? 1 : 3);
        reportGrowth(previous, next, sizes[i]);
        previous = next;
    }
    return 0;
}
