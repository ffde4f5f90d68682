// Sheets built from random declarations, driven by random sets, touches and
// updates: every update ends, with a result or one of the sheet's errors, and
// a sheet that failed on a bad input updates as if it had never seen it once
// the input is mended.

#include "canvas_values/StreamErrorT.h"
#include "support/TestDepth.h"
#include "testing/ProgramText.h"
#include "testing/SheetFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace tolvo;
using tolvo_test::sheet_fixture;

namespace {

constexpr int kNames = 10;

// One declaration or operation, applied alike to a sheet and its twin.
using step_t = std::function<void(sheet_fixture&)>;

class random_sheet_maker {
public:
    explicit random_sheet_maker(unsigned seed) : random_m(seed) {}

    std::string name() { return "v" + std::to_string(pick(kNames + 1)); }  // v10 is never declared

    // Numbers, cells (some unknown, some the expression's own cell), the two
    // condition inputs, arithmetic and conditionals.
    std::string expression(int depth = 0) {
        const int choice = pick(depth >= 2 ? 3 : 6);
        if (choice == 0) return std::to_string(pick(10));
        if (choice == 1) return reference();
        if (choice == 2) return pick(2) ? "(p ? 1 : 2)" : "(q ? " + reference() + " : 3)";
        if (choice == 3) return "(" + expression(depth + 1) + " + " + expression(depth + 1) + ")";
        if (choice == 4) return "(" + expression(depth + 1) + " * " + expression(depth + 1) + ")";
        return "(" + expression(depth + 1) + " < " + expression(depth + 1) + " ? " + expression(depth + 1) +
               " : " + expression(depth + 1) + ")";
    }

    // The declarations of one sheet; initializers that fail leave their cell
    // undeclared, as they would in an adam text.
    std::vector<step_t> declarations(bool& has_relations) {
        std::vector<step_t> steps;
        steps.push_back([](sheet_fixture& f) { f.text.input("p", "true").input("q", "false"); });
        const int count = 3 + pick(12);
        has_relations = false;
        for (int i = 0; i != count; ++i) sheet_names_m.push_back(name());
        for (int i = 0; i != count; ++i) {
            const std::string n = sheet_names_m[i], e = expression(),
                              init = pick(3) ? std::to_string(pick(5)) : "";
            switch (pick(8)) {
            case 0:
                note("input " + n + " : " + init);
                steps.push_back([=](sheet_fixture& f) { f.text.input(n, init); });
                break;
            case 1:
            case 2: {
                computed_m.push_back(n);
                const std::string define = pick(2) ? e : "";
                const bool linked = pick(3) != 0;
                note(std::string(linked ? "" : "unlink ") + "interface " + n + " : " + init +
                     " <== " + define);
                steps.push_back([=](sheet_fixture& f) { f.text.interface(n, init, define, linked); });
                break;
            }
            case 3:
                computed_m.push_back(n);
                note("output " + n + " <== " + e);
                steps.push_back([=](sheet_fixture& f) { f.text.output(n, e); });
                break;
            case 4:
                note("logic " + n + " <== " + e);
                steps.push_back([=](sheet_fixture& f) { f.text.logic(n, e); });
                break;
            case 5: {
                const std::string value = std::to_string(pick(9));
                note("constant " + n + " : " + value);
                steps.push_back([=](sheet_fixture& f) { f.text.constant(n, value); });
                break;
            }
            case 6: {
                const std::string check = pick(2) ? "p" : e + " < 5";
                note("invariant " + n + " <== " + check);
                steps.push_back([=](sheet_fixture& f) { f.text.invariant(n, check); });
                break;
            }
            default: {
                has_relations = true;
                std::vector<std::pair<std::string, std::string>> terms;
                for (int t = 2 + pick(2); t != 0; --t) terms.push_back({term_name(), expression(1)});
                const std::string condition = pick(2) ? "" : (pick(2) ? "p" : "q");
                std::string clause = condition.empty() ? "relate {" : "when (" + condition + ") relate {";
                for (const auto& [cell, text] : terms) clause += " " + cell + " <== " + text + ";";
                note(clause + " }");
                steps.push_back([=](sheet_fixture& f) { f.text.relate(terms, condition); });
            }
            }
        }
        return steps;
    }

    int pick(int n) { return static_cast<int>(random_m() % static_cast<unsigned>(n)); }

    // The declarations in adam's words, for failure messages.
    const std::string& description() const { return description_m; }

private:
    // Mostly a cell of this sheet, declared before or after, now and then any name.
    std::string reference() {
        if (sheet_names_m.empty() || pick(6) == 0) return name();
        return sheet_names_m[pick(static_cast<int>(sheet_names_m.size()))];
    }

    // Mostly a cell declared computed so far, now and then any name.
    std::string term_name() {
        if (computed_m.empty() || pick(5) == 0) return name();
        return computed_m[pick(static_cast<int>(computed_m.size()))];
    }

    std::mt19937 random_m;
    std::vector<std::string> sheet_names_m;
    std::vector<std::string> computed_m;
    std::string description_m;

    void note(const std::string& line) { description_m += line + "\n"; }
};

// What an update gave: "" or the kind and text of its error. Anything the
// sheet does not raise fails the test.
std::string update_outcome(sheet_fixture& f) {
    try {
        f.sheet.update();
        return "";
    } catch (const stream_error_t& e) {
        return std::string("stream_error_t: ") + e.what();
    } catch (const tolvo::bad_cast& e) {
        return std::string("bad_cast: ") + e.what();
    } catch (const unresolved_relation_t&) {
        return "unresolved relation";
    } catch (const std::logic_error& e) {
        return std::string("logic_error: ") + e.what();
    }
}

void declare(sheet_fixture& f, const std::vector<step_t>& declarations) {
    for (const step_t& step : declarations) {
        try {
            step(f);
        } catch (const stream_error_t&) {}
    }
}

// The values of the input and output cells; logic cells are computed only
// when read, so a failed update can leave one that later updates never read.
std::string cell_values(sheet_fixture& f) {
    std::string values;
    for (const cell_t& cell : f.sheet.cells)
        if (cell.kind != cell_kind_t::logic && cell.kind != cell_kind_t::invariant)
            values += std::string(cell.name.c_str()) + "=" + tolvo_test::program_text(cell.state.value) + " ";
    return values;
}

// Every cell's value, whether it was computed, its priority and state flags.
std::string cell_states(sheet_fixture& f) {
    std::string states;
    for (const cell_t& cell : f.sheet.cells)
        states += std::string(cell.name.c_str()) + "=" + tolvo_test::program_text(cell.state.value) +
                  (cell.evaluated ? " e" : " -") + (cell.enabled ? "n" : "-") + (cell.contested ? "c" : "-") +
                  std::to_string(cell.priority) + " ";
    return states;
}

}  // namespace

TEST(SheetRandom, RandomSheetsUpdateOrFailCleanly) {
    int succeeded = 0, failed = 0, recovered = 0;
    const unsigned kSeeds = testing_support::testDepth(300u, 3000u);
    for (unsigned seed = 0; seed != kSeeds; ++seed) {
        random_sheet_maker maker(seed);
        bool has_relations = false;
        const std::vector<step_t> declarations = maker.declarations(has_relations);
        sheet_fixture sheet, twin;
        declare(sheet, declarations);
        declare(twin, declarations);
        const std::size_t machine_depth = sheet.machine.stack_depth();
        // The first update checks the relate clauses once; both sheets have it behind them.
        EXPECT_EQ(update_outcome(sheet), update_outcome(twin)) << maker.description();

        for (int step = 0; step != 12; ++step) {
            const int action = maker.pick(6);
            if (action == 0) {
                const name_t n(maker.name().c_str());
                const name_t touched[] = {n, name_t("p")};
                for (sheet_fixture* f : {&sheet, &twin}) {
                    try {
                        f->sheet.touch(std::begin(touched), std::end(touched));
                    } catch (const std::logic_error&) {}
                }
                continue;
            }
            if (action == 1) {
                // A condition input given a number: the twin never sees it
                // unless the sheet copes with it.
                const bool mended = maker.pick(2) != 0;
                sheet.sheet.set(name_t("p"), any_regular_t(7));
                const std::string outcome = update_outcome(sheet);
                if (outcome.empty()) {
                    twin.sheet.set(name_t("p"), any_regular_t(7));
                    EXPECT_EQ(update_outcome(twin), "") << maker.description();
                    sheet.sheet.set(name_t("p"), any_regular_t(mended));
                    twin.sheet.set(name_t("p"), any_regular_t(mended));
                    continue;
                }
                ++failed;
                sheet.sheet.set(name_t("p"), any_regular_t(mended));
                twin.sheet.set(name_t("p"), any_regular_t(mended));
                const std::string again = update_outcome(sheet);
                const std::string twin_again = update_outcome(twin);
                if (!has_relations) {
                    EXPECT_EQ(again, twin_again) << maker.description();
                }
                if (!again.empty()) continue;
                ++recovered;
            } else if (action == 2) {
                const name_t n(maker.name().c_str());
                const any_regular_t value(maker.pick(10));
                for (sheet_fixture* f : {&sheet, &twin}) {
                    try {
                        f->sheet.set(n, value);
                    } catch (const std::logic_error&) {}
                }
                continue;
            } else {
                const std::string outcome = update_outcome(sheet);
                const std::string twin_outcome = update_outcome(twin);
                if (!has_relations) {
                    EXPECT_EQ(outcome, twin_outcome) << maker.description();
                }
                if (!outcome.empty()) {
                    ++failed;
                    continue;
                }
                ++succeeded;
            }
            ASSERT_EQ(sheet.machine.stack_depth(), machine_depth);
            ASSERT_TRUE(sheet.sheet.evaluation_stack.empty());
            ASSERT_EQ(sheet.sheet.depth, 0u);
            // After a successful update, and without relate clauses, where
            // priorities decide nothing, the sheet that saw the bad input
            // holds what its twin holds.
            if (!has_relations) {
                EXPECT_EQ(cell_values(sheet), cell_values(twin)) << maker.description();
            }
        }
    }
    std::printf("%d updates succeeded, %d failed, %d recovered after a bad input\n", succeeded, failed,
                recovered);
    EXPECT_GT(succeeded, 0);
    EXPECT_GT(failed, 0);
    EXPECT_GT(recovered, 0);
}

// Remembering which calculations met a relate clause still open saves reading
// the same cells again; on random sheets, among them cells that read their own
// input through other cells, it changes no outcome, value, priority or state.
TEST(SheetRandom, RememberingBlockedReadsChangesNothing) {
    const unsigned kSeeds = testing_support::testDepth(300u, 3000u);
    for (unsigned seed = 0; seed != kSeeds; ++seed) {
        random_sheet_maker maker(seed);
        bool has_relations = false;
        const std::vector<step_t> declarations = maker.declarations(has_relations);
        sheet_fixture remembering, forgetting;
        forgetting.sheet.remember_blocked = false;
        declare(remembering, declarations);
        declare(forgetting, declarations);
        for (int step = 0; step != 12; ++step) {
            const int action = step == 0 ? 5 : maker.pick(4);
            for (sheet_fixture* f : {&remembering, &forgetting}) {
                try {
                    if (action == 0)
                        f->sheet.touch(&f->sheet.cells.front().name, &f->sheet.cells.front().name + 1);
                    if (action == 1) f->sheet.set(name_t("p"), any_regular_t(step % 3 != 0));
                    if (action == 2) f->sheet.set(name_t("q"), any_regular_t(step % 2 != 0));
                } catch (const std::logic_error&) {}
            }
            const std::string outcome = update_outcome(remembering);
            ASSERT_EQ(outcome, update_outcome(forgetting)) << maker.description();
            ASSERT_EQ(cell_states(remembering), cell_states(forgetting)) << maker.description();
        }
    }
}
