/*
 * Checks how a sheet declares, finds and ranks its cells. The declaration tests go through the
 * public sheet_t calls, build their sheets with sheet_text and compare failures as text, where an
 * empty string means that nothing was thrown. The priority tests build the implementation
 * directly, because they read and set cell priorities and priority_high, which decide the outcome
 * of a touch. Each test makes its own sheet, so no state passes from one to another.
 */
#include "SheetImplementation.h"
#include "canvas_values/StreamErrorT.h"
#include "support/TestDepth.h"
#include "testing/SheetText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace tolvo;
using tolvo_test::failure_of;
using tolvo_test::recording_controller;
using tolvo_test::recording_view;
using tolvo_test::sheet_text;

namespace {

// The length can be dropped because a string literal ends in a null character.
name_t operator""_n(const char* text, std::size_t) { return name_t(text); }

// a and b are interface cells, i a plain input, o an output, l a logic cell,
// k a constant; o reads a and l reads b.
void declare_small_sheet(sheet_t& sheet) {
    sheet_text(sheet)
        .interface("a", "1")
        .interface("b", "2")
        .input("i", "3")
        .output("o", "a + 10")
        .logic("l", "b * 2")
        .constant("k", "7");
}

}  // namespace

TEST(SheetDeclarations, OnlyInputCellsCanBeSet) {
    sheet_t sheet;
    declare_small_sheet(sheet);
    // Cells of another kind and a name that was never declared fail with the same text, so a
    // caller can't tell the two apart from the message.
    for (const char* name : {"o", "l", "k", "nothing"})
        EXPECT_EQ(failure_of([&] { sheet.set(name_t(name), any_regular_t(1)); }),
                  std::string("logic_error: input cell ") + name + " does not exist.")
            << name;
    EXPECT_EQ(failure_of([&] { sheet.set("a"_n, any_regular_t(5)); }), "");
    EXPECT_EQ(failure_of([&] { sheet.set("i"_n, any_regular_t(5)); }), "");
}

TEST(SheetDeclarations, MonitorsFindTheirCellsInTheRightIndex) {
    sheet_t sheet;
    declare_small_sheet(sheet);
    std::vector<any_regular_t> shown;
    std::vector<bool> states;
    poly<view> v(recording_view{&shown});
    poly<controller> c(recording_controller{&states});
    const std::string monitor = "logic_error: Attempt to monitor nonexistent cell: ";
    const std::string stop = "logic_error: Attempt to stop monitoring nonexistent cell: ";
    struct Case {
        std::function<void()> action;
        std::string failure;
    };
    // The rows run in order on one sheet. A plain input takes a controller but no view, while an
    // interface cell takes both. The last two rows remove a view and a controller from cells they
    // were never attached to, which passes silently as long as the cell exists.
    const Case cases[] = {
        {[&] { sheet.monitor_value("i"_n, v); }, monitor + "i"},
        {[&] { sheet.monitor_value("l"_n, v); }, monitor + "l"},
        {[&] { sheet.remove_monitor_value("i"_n, v); }, stop + "i"},
        {[&] { sheet.attach_controller("o"_n, c); }, monitor + "o"},
        {[&] { sheet.detach_controller("o"_n, c); }, stop + "o"},
        {[&] { sheet.monitor_state("k"_n, [](bool) {}); }, monitor + "k"},
        {[&] { sheet.monitor_contributing("i"_n, {}, [](const dictionary_t&) {}); }, monitor + "i"},
        {[&] { sheet.monitor_value("a"_n, v); }, ""},
        {[&] { sheet.attach_controller("a"_n, c); }, ""},
        {[&] { sheet.attach_controller("i"_n, c); }, ""},
        {[&] { sheet.remove_monitor_value("o"_n, v); }, ""},
        {[&] { sheet.detach_controller("b"_n, c); }, ""},
    };
    // This c hides the controller of the same name; the actions still hold the controller, which
    // they captured by reference above.
    for (const Case& c : cases) EXPECT_EQ(failure_of(c.action), c.failure);
}

// Attaching shows the present state at once, before any update too: a view
// sees the empty value of an output never computed, a controller false.
TEST(SheetDeclarations, AttachingShowsThePresentStateAtOnce) {
    sheet_t sheet;
    declare_small_sheet(sheet);
    std::vector<any_regular_t> shown;
    std::vector<bool> states, invariant_states;
    poly<view> v(recording_view{&shown});
    poly<controller> c(recording_controller{&states});
    sheet.monitor_value("o"_n, v);
    sheet.attach_controller("a"_n, c);
    sheet.monitor_state("o"_n, [&](bool ok) { invariant_states.push_back(ok); });
    // The output has not been computed yet, so the view receives the empty value rather than 11.
    EXPECT_EQ(shown, std::vector<any_regular_t>{any_regular_t()});
    EXPECT_EQ(states, std::vector<bool>{false});
    EXPECT_EQ(invariant_states, std::vector<bool>{false});

    sheet.update();
    sheet.monitor_value("o"_n, v);
    // Only the last value is compared, so the test does not depend on how often the view was
    // called before. It is a + 10 with a at 1.
    EXPECT_EQ(shown.back(), any_regular_t(11));
}

// Elsewhere an interface name reads the output half; inside the cell's own
// define expression it reads the input half.
TEST(SheetDeclarations, InterfaceNamesReadTheRightHalf) {
    sheet_t sheet;
    sheet_text(sheet).interface("x", "4", "x * 3").output("y", "x + 1");
    // The define expression reads the input half, 4, and gives 12; y then reads the output half
    // and gives 13. Had y read the input half, it would show 5.
    EXPECT_EQ(tolvo_test::shown_after_update(sheet, "y"), any_regular_t(13));
}

TEST(SheetDeclarations, ExpressionErrorsCarryTheirTexts) {
    struct Case {
        const char* name;
        std::function<void(sheet_text<sheet_t>&)> declare;
        std::string failure;
    };
    // Each of these sheets can be declared without error; the failure comes only when the update
    // evaluates the expression or resolves the relate terms. A plain output has no input half, so
    // reading its own name fails in the input lookup, with a text different from that of an
    // unknown variable. Conditions and invariants must yield a bool, as numbers and strings are
    // not converted.
    const Case cases[] = {
        {"self reference without an input half", [](sheet_text<sheet_t>& s) { s.output("o", "o + 1"); },
         "logic_error: input variable o not found."},
        {"unknown variable", [](sheet_text<sheet_t>& s) { s.output("o", "missing"); },
         "logic_error: variable missing not found."},
        {"relate term naming an input",
         [](sheet_text<sheet_t>& s) {
             s.input("i").output("o", "1").relate({{"i", "o"}, {"o", "i"}});
         },
         "logic_error: Output variable i not found."},
        {"relate term naming a logic cell",
         [](sheet_text<sheet_t>& s) {
             s.logic("l", "1").output("o", "1").relate({{"o", "l"}, {"l", "o"}});
         },
         "logic_error: Output variable l not found."},
        {"condition that is no boolean",
         [](sheet_text<sheet_t>& s) {
             s.interface("a", "1").interface("b", "2").relate({{"a", "b"}, {"b", "a"}}, "3");
         },
         "tolvo::bad_cast: bad_cast: double -> bool"},
        {"invariant that is no boolean", [](sheet_text<sheet_t>& s) { s.invariant("v", "'text'"); },
         "tolvo::bad_cast: bad_cast: string_t:version_1:tolvo -> bool"},
        {"cycle of two outputs", [](sheet_text<sheet_t>& s) { s.output("x", "y").output("y", "x"); },
         "logic_error: cycle detected, consider using a relate { } clause."},
    };
    // A fresh sheet for each case keeps one failure from affecting the next. The declaration
    // stands outside failure_of, so an error thrown there fails the test instead of being taken
    // for the expected one.
    for (const Case& c : cases) {
        sheet_t sheet;
        sheet_text text(sheet);
        c.declare(text);
        EXPECT_EQ(failure_of([&] { sheet.update(); }), c.failure) << c.name;
    }
}

// An initializer runs when the cell is declared: naming a later cell fails
// there, as a stream error at the declaration, and leaves the cell undeclared.
TEST(SheetDeclarations, InitializersRunAtDeclaration) {
    sheet_t sheet;
    sheet_text text(sheet);
    text.input("first", "2");
    try {
        text.input("early", "later + 1");
        FAIL() << "no error";
    } catch (const stream_error_t& error) {
        EXPECT_STREQ(error.what(), "variable later not found.");
        ASSERT_EQ(error.line_position_set().size(), 1u);
        EXPECT_EQ(error.line_position_set()[0].file_name, "early"_n);
    }
    // The failed declaration must not leave its name in the input index, or this set would
    // succeed.
    EXPECT_EQ(failure_of([&] { sheet.set("early"_n, any_regular_t(1)); }),
              "logic_error: input cell early does not exist.");
    // The sheet stays usable after the failure: k is computed from first as 2 * 5, and o shows
    // that 10.
    text.constant("k", "first * 5").output("o", "k");
    EXPECT_EQ(tolvo_test::shown_after_update(sheet, "o"), any_regular_t(10));
}

// A second cell of a name that is already indexed leaves the first in place.
TEST(SheetDeclarations, SecondCellOfANameLeavesTheFirst) {
    sheet_t sheet;
    sheet_text(sheet).output("o", "1").output("o", "2").input("i", "3").input("i", "4").output("j", "i");
    // The first o gives 1, and j reads the first i, 3; had the second cells replaced them, the
    // values would be 2 and 4.
    EXPECT_EQ(tolvo_test::shown_after_update(sheet, "o"), any_regular_t(1));
    EXPECT_EQ(tolvo_test::shown_after_update(sheet, "j"), any_regular_t(3));
}

// Cell number 128 may be anything but the input half of an interface cell.
TEST(SheetDeclarations, OnlyTheFirst128CellsCanBeInterfaceInputs) {
    for (const char* kind : {"input", "output", "constant", "logic", "interface"}) {
        sheet_t sheet;
        sheet_text text(sheet);
        // An interface cell takes two numbers, one for each half, so these 64 fill numbers 0 to
        // 127 and the next cell declared gets 128.
        for (int i = 0; i != 64; ++i) text.interface("c" + std::to_string(i), std::to_string(i));
        const std::string failure = failure_of([&] {
            if (kind == std::string("input")) text.input("late", "1");
            if (kind == std::string("output")) text.output("late", "c1");
            if (kind == std::string("constant")) text.constant("late", "1");
            if (kind == std::string("logic")) text.logic("late", "c2");
            if (kind == std::string("interface")) text.interface("late", "1");
        });
        if (kind == std::string("interface")) {
            EXPECT_EQ(failure, "out_of_range: invalid bitset<N> position");
            // The failed interface cell must not be reachable by name either.
            EXPECT_EQ(failure_of([&] { sheet.set("late"_n, any_regular_t(1)); }),
                      "logic_error: input cell late does not exist.");
        } else {
            EXPECT_EQ(failure, "") << kind;
        }
        // The update has to work in every case, including after the refused declaration.
        EXPECT_EQ(failure_of([&] { sheet.update(); }), "") << kind;
    }
}

TEST(SheetPriorities, TouchRanksTheTouchedAboveAllInTheirOldOrder) {
    virtual_machine_t machine;
    sheet_t::implementation_t sheet(machine);
    for (const char* name : {"p", "q", "r"}) sheet.add_input(name_t(name), {}, {});
    // The three plain inputs are cells 0 to 2 in the order they were added. p gets the higher old
    // priority although it is named first in the touch, so the result shows that old priority
    // decides and not argument order.
    sheet.cells[0].priority = 9;
    sheet.cells[1].priority = 5;
    sheet.priority_high = 12;
    const name_t touched[] = {"p"_n, "q"_n};
    sheet.touch(std::begin(touched), std::end(touched));
    // Counting goes on from 12: q, with old priority 5, takes 13, and p, with 9, takes 14. The
    // untouched r stays at 0.
    EXPECT_EQ(sheet.cells[1].priority, 13u);
    EXPECT_EQ(sheet.cells[0].priority, 14u);
    EXPECT_EQ(sheet.cells[2].priority, 0u);

    const name_t with_unknown[] = {"r"_n, "nothing"_n};
    EXPECT_EQ(failure_of([&] { sheet.touch(std::begin(with_unknown), std::end(with_unknown)); }),
              "logic_error: input cell nothing does not exist.");
    // r comes before the unknown name, yet it keeps its 0 and the counter its 14. A touch must
    // therefore find all its cells before it ranks the first one.
    EXPECT_EQ(sheet.cells[2].priority, 0u);
    EXPECT_EQ(sheet.priority_high, 14u);
}

// After any sequence of sets and touches the priorities agree with a model of
// the rules: each set takes the next number; a touch hands out the next
// numbers to the touched cells in ascending order of their old priorities.
TEST(SheetPriorities, RandomSetsAndTouchesFollowTheRules) {
    // The fixed seed repeats the same sequence on every run, so a failing round can be reproduced.
    std::mt19937 random(31);
    const int kRounds = testing_support::testDepth(200, 2000);
    for (int round = 0; round != kRounds; ++round) {
        virtual_machine_t machine;
        sheet_t::implementation_t sheet(machine);
        const int count = 1 + static_cast<int>(random() % 8);
        std::vector<name_t> names;
        for (int i = 0; i != count; ++i) {
            names.push_back(name_t(("n" + std::to_string(i)).c_str()));
            if (random() % 2)
                sheet.add_input(names.back(), {}, {});
            else
                sheet.add_interface(names.back(), true, {}, tolvo_test::program_of("1"), {}, {});
        }
        std::map<name_t, std::uint32_t> model;
        std::uint32_t high = 0;
        // The model starts from the priorities the sheet gave at declaration instead of assuming
        // them. Output halves are skipped because they share their name with the input half and
        // would overwrite its entry.
        for (std::size_t i = 0; i != sheet.cells.size(); ++i)
            if (sheet.cells[i].kind != cell_kind_t::output)
                model[sheet.cells[i].name] = sheet.cells[i].priority;
        high = sheet.priority_high;

        for (int step = 0; step != 20; ++step) {
            if (random() % 2) {
                const name_t name = names[random() % names.size()];
                sheet.set(name, any_regular_t(step));
                model[name] = ++high;
                continue;
            }
            // This list can be empty; such a touch must leave the counter as it is.
            std::vector<name_t> touched;
            for (const name_t& name : names)
                if (random() % 2) touched.push_back(name);
            sheet.touch(touched.data(), touched.data() + touched.size());
            std::vector<std::pair<std::uint32_t, name_t>> order;
            for (const name_t& name : touched) order.push_back({model[name], name});
            // Cells of equal old priority, such as several still at 0, keep the order in which
            // they were passed, hence the stable sort on the number alone. With n0 at 0, n1 at 4,
            // n2 at 0 and the counter at 4, touching all three gives n0 5, n2 6 and n1 7.
            std::stable_sort(order.begin(), order.end(),
                             [](const auto& x, const auto& y) { return x.first < y.first; });
            for (const auto& entry : order) model[entry.second] = ++high;
        }
        ASSERT_EQ(sheet.priority_high, high);
        for (const name_t& name : names) {
            // The lookup goes through the input index, since the name of an interface cell also
            // belongs to its output half.
            const cell_t* cell = find_cell(sheet.input_index, name);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->priority, model[name]) << name.c_str() << " round " << round;
        }
        // Strictly increasing: no two cells that were ever ranked share a number.
        std::vector<std::uint32_t> ranked;
        // Cells never ranked all hold 0, so they are left out of the check for duplicates.
        for (const auto& entry : model)
            if (entry.second) ranked.push_back(entry.second);
        // adjacent_find compares neighbours only, so equal numbers have to be brought together
        // first.
        std::sort(ranked.begin(), ranked.end());
        EXPECT_EQ(std::adjacent_find(ranked.begin(), ranked.end()), ranked.end());
    }
}
