// Builds sheets of 10^4 and 10^5 cells and times, per cell, their declaration,
// their first update and an update after one set. Prints each time and the
// ratio of the time per cell at 10^5 to that at 10^4; a sheet that grows
// linearly keeps the ratios near 1.
//
// The shape: 64 interface cells first (the most a sheet can have, since only
// cells numbered below 128 own a contribution bit), then inputs, logic cells
// and outputs that each read two or three earlier cells picked at random (so
// chains of cells reading cells stay shallow), and one relate clause per
// hundred cells tying an output to the first interface cell.

#include "canvas_parsing/ExpressionParser.h"
#include "canvas_sheet/SheetT.h"

#include <chrono>
#include <cstdio>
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
};

std::vector<Declaration> makeDeclarations(int cells, std::vector<std::string>& names) {
    std::mt19937 random(7);
    names = makeNames(cells, random);
    std::vector<Declaration> declarations;
    std::vector<int> readable;  // cell numbers that expressions may name
    std::vector<int> outputs;
    int next = 0;
    for (int i = 0; i != kInterfaces; ++i, next += 2) {
        declarations.push_back({Kind::Interface, name_t(names[next].c_str()), parse(std::to_string(i)), {}});
        readable.push_back(next);
    }
    while (next < cells) {
        const int n = next++;
        const name_t name(names[n].c_str());
        const unsigned choice = random() % 3;
        if (choice == 0) {
            declarations.push_back({Kind::Input, name, parse(std::to_string(n % 10)), {}});
        } else {
            std::string text = names[readable[random() % readable.size()]];
            const int reads = 2 + static_cast<int>(random() % 2);
            for (int r = 1; r != reads; ++r) text += " + " + names[readable[random() % readable.size()]];
            declarations.push_back({choice == 1 ? Kind::Logic : Kind::Output, name, parse(text), {}});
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
                                     {tied, position, parse(names[0] + " + 1")}}});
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

struct Timings {
    double declaration;
    double firstUpdate;
    double updateAfterSet;
};

Timings measure(int cells) {
    std::vector<std::string> names;
    const std::vector<Declaration> declarations = makeDeclarations(cells, names);
    sheet_t sheet;
    Timings t{};
    Clock::time_point start = Clock::now();
    declare(sheet, declarations);
    t.declaration = secondsSince(start) / cells;

    start = Clock::now();
    sheet.update();
    t.firstUpdate = secondsSince(start) / cells;

    start = Clock::now();
    sheet.set(name_t(names[2].c_str()), any_regular_t(5));
    sheet.update();
    t.updateAfterSet = secondsSince(start) / cells;

    std::printf("%7d cells: declaration %.3f us, first update %.3f us, update after a set %.3f us per cell\n",
                cells, t.declaration * 1e6, t.firstUpdate * 1e6, t.updateAfterSet * 1e6);
    return t;
}

}  // namespace

int main() {
    const Timings small = measure(10000);
    const Timings large = measure(100000);
    std::printf("ratio of time per cell, 10^5 to 10^4 (goal at most 1.3):\n");
    std::printf("  declaration        %.2f\n", large.declaration / small.declaration);
    std::printf("  first update       %.2f\n", large.firstUpdate / small.firstUpdate);
    std::printf("  update after a set %.2f\n", large.updateAfterSet / small.updateAfterSet);
    return 0;
}
