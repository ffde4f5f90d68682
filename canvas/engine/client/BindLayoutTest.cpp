// The layout binding: cells evaluated into the layout's sheet, views built from
// evaluated parameter dictionaries, and failures positioned in the text.

#include "canvas_eve_client/BindLayout.h"

#include "canvas_basic_sheet/BasicSheetT.h"
#include "canvas_values/DictionaryT.h"
#include "canvas_values/StreamErrorT.h"
#include "canvas_vm/VirtualMachine.h"
#include "support/TestDepth.h"
#include "testing/DamagedTexts.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace tolvo;

namespace {

// Holds the sheet and machine that bind_layout captures by reference, so both outlive the parse
// and can be inspected after it, also when it throws.
struct BoundLayout {
    basic_sheet_t sheet;
    virtual_machine_t machine;
    std::vector<std::string> views;  // "parent>kind", in call order

    void parse(const std::string& text) {
        auto assemble = [this](const boost::any& parent, name_t kind, const dictionary_t&) -> boost::any {
            // The cast needs the parent to hold a std::string, which is why parse passes
            // std::string("root") and not a bare literal. The kind returned here becomes the
            // parent of the nested views, so w inside v is recorded as "v>w".
            views.push_back(boost::any_cast<std::string>(parent) + ">" + kind.c_str());
            return std::string(kind.c_str());
        };
        std::istringstream in(text);
        parse_eve(in, line_position_t(name_t("eve expression")), std::string("root"),
                  bind_layout(assemble, sheet, machine));
    }
};

// The text before the cell is 21 characters long, so the cell's name stands at position 22. The
// expected positions of the failure cases below depend on this prefix.
std::string layoutWithCell(const std::string& cell) {
    return "layout l { constant: " + cell + " view v(); }";
}

TEST(BindLayout, CellsSeeTheLayoutNamesAndEarlierCells) {
    BoundLayout bound;
    // Cells are evaluated as they are declared, so sum reads k and gives 7 + 1 = 8, and shown
    // reads sum and gives 16.
    bound.parse("layout l {\n constant: k: 7; a: align_center; p: place_overlay; sum: k + 1;\n"
                " interface: shown: sum * 2;\n view v(placement: p, n: k) { w(); } }");
    EXPECT_EQ(bound.sheet.get(name_t("k")), any_regular_t(7));
    EXPECT_EQ(bound.sheet.get(name_t("a")), any_regular_t(name_t("align_center")));
    EXPECT_EQ(bound.sheet.get(name_t("p")), any_regular_t(name_t("place_overlay")));
    EXPECT_EQ(bound.sheet.get(name_t("sum")), any_regular_t(8));
    EXPECT_EQ(bound.sheet.count_interface(name_t("shown")), 1u);
    // A constant becomes a variable cell, so sum can be read but is absent from the interface.
    EXPECT_EQ(bound.sheet.count_interface(name_t("sum")), 0u);
    EXPECT_EQ(bound.sheet.interface_values(), (dictionary_t{{name_t("shown"), any_regular_t(16)}}));
    EXPECT_EQ(bound.views, (std::vector<std::string>{"root>v", "v>w"}));
    EXPECT_EQ(bound.machine.stack_depth(), 0u);
}

TEST(BindLayout, EveryAlignmentAndPlacementNameStandsForItself) {
    for (const char* name :
         {"align_left", "align_right", "align_top", "align_bottom", "align_center", "align_proportional",
          "align_fill", "place_row", "place_column", "place_overlay"}) {
        // A new layout for each name, because a second x in the same sheet would not replace the
        // first.
        BoundLayout bound;
        bound.parse(layoutWithCell(std::string("x: ") + name + ";"));
        EXPECT_EQ(bound.sheet.get(name_t("x")), any_regular_t(name_t(name))) << name;
    }
}

TEST(BindLayout, ViewParametersArriveEvaluated) {
    BoundLayout bound;
    dictionary_t seen;
    // Keeps the dictionary of the latest view, which is enough for a text with one view. The
    // parent is returned unchanged, so the 0 given as root serves for any depth.
    auto assemble = [&seen](const boost::any& parent, name_t, const dictionary_t& parameters) {
        seen = parameters;
        return parent;
    };
    // The width is computed from the constant, 120 + 1 = 121, while align_fill arrives as a name
    // and needs no cell.
    std::istringstream in("layout l { constant: w: 120; view v(horizontal: align_fill, width: w + 1); }");
    parse_eve(in, line_position_t(name_t("eve expression")), 0,
              bind_layout(assemble, bound.sheet, bound.machine));
    EXPECT_EQ(seen, (dictionary_t{{name_t("horizontal"), any_regular_t(name_t("align_fill"))},
                                  {name_t("width"), any_regular_t(121)}}));
}

// Each failure keeps its own text and points at the statement that caused it
// (a cell at its initializer; positions count from 1); the machine is left as
// deep as it was.
TEST(BindLayout, FailuresArePositionedAtTheirStatement) {
    struct Case {
        std::string text;
        std::string message;
        std::streamoff position;
    };
    // In the first case x stands at 22 and its initializer at 25. In the second, y stands at 28
    // and its initializer at 31; it fails because later is not yet declared when y is evaluated.
    // An empty message means that the kind of error is checked, but neither its text nor its
    // position.
    const Case cases[] = {
        {layoutWithCell("x: undeclared;"), "basic_sheet_t variable cell does not exist: undeclared", 25},
        {layoutWithCell("x: 1; y: x + later; later: 2;"), "basic_sheet_t variable cell does not exist: later",
         31},
        {"layout l { view v(); view w[1, 2]; }", "", 0},  // not an argument list: a parse error
        {"layout l {\n view a() { b(); c(1 + 2); } }", "", 0},
    };
    for (const Case& c : cases) {
        BoundLayout bound;
        try {
            bound.parse(c.text);
            ADD_FAILURE() << "no error: " << c.text;
        } catch (const stream_error_t& e) {
            if (!c.message.empty()) {
                EXPECT_EQ(e.what(), c.message) << c.text;
                EXPECT_EQ(line_position_t::value_of(e.line_position_set().front().position), c.position)
                    << c.text;
            }
        }
        // Runs after the catch, so the stack is checked on the failing path, where a leftover
        // value would show.
        EXPECT_EQ(bound.machine.stack_depth(), 0u) << c.text;
    }
}

// Arguments that make no dictionary fail with bad_cast, carried as a parse
// error at the view.
TEST(BindLayout, ArgumentsThatAreNoDictionaryFailAsBadCast) {
    BoundLayout bound;
    const std::string text = "layout l {\n view a() { b(); } }";
    // The parser hands its argument program on as it is; an array program in
    // its place is what a damaged preset file would give.
    basic_sheet_t sheet;
    virtual_machine_t machine;
    eve_callback_suite_t suite = bind_layout(
        [](const boost::any& parent, name_t, const dictionary_t&) { return parent; }, sheet, machine);
    // A program that evaluates without error but leaves an array, so the failure comes from the
    // cast to a dictionary and not from the machine.
    const any_regular_t elements[] = {any_regular_t(1), any_regular_t(2), any_regular_t(2),
                                      any_regular_t(name_t(".array"))};
    const array_t arrayProgram(std::begin(elements), std::end(elements));
    // Called directly, the view callback lets the bad_cast through as it is; unlike the cell
    // callback it adds no position. The stack is empty even so, because the value is popped before
    // it is cast.
    EXPECT_THROW(suite.view_callback(0, line_position_t(), name_t("v"), arrayProgram, "", ""), bad_cast);
    EXPECT_EQ(machine.stack_depth(), 0u);

    std::istringstream in(text);
    eve_callback_suite_t wrapped = suite;
    // Replaces the callback in the copy alone. The lambda calls the one in suite, which is still
    // the original, so it does not call itself.
    wrapped.view_callback = [&](const boost::any& parent, const line_position_t& p, name_t kind,
                                const array_t&, const std::string& brief, const std::string& detailed) {
        return suite.view_callback(parent, p, kind, arrayProgram, brief, detailed);
    };
    try {
        parse_eve(in, line_position_t(name_t("eve expression")), 0, wrapped);
        FAIL() << "no error";
    } catch (const stream_error_t& e) {
        // rfind with start 0 matches at the beginning or not at all, so this checks that the
        // message starts with "bad_cast: ".
        EXPECT_EQ(std::string(e.what()).rfind("bad_cast: ", 0), 0u) << e.what();
        // The first line with its line break takes 11 characters and " view " six more, so 18 is
        // the name a. The outer view fails before b is reached.
        EXPECT_EQ(line_position_t::value_of(e.line_position_set().front().position), 18);
    }
}

TEST(BindLayout, DamagedLayoutsEndInPositionedErrors) {
    const std::vector<std::string> fixtures = {
        "layout l {\n constant: k: 7; a: align_center;\n interface: shown: k * 2;\n"
        " view dialog(placement: place_row, n: k) { column(horizontal: a) { button(name: 'OK'); } } }",
        "layout m { view v(items: [{name: 'a', value: 1}, {name: 'b', value: 2}], bind: @x) { w(n: 1 + 2); } "
        "}"};
    const int kCopies = testing_support::testDepth(3000, 30000);
    for (const std::string& text : tolvo_test::damaged_copies(fixtures, kCopies, 37)) {
        // An empty result means the parse ended well; otherwise the text says what went wrong.
        // Each copy gets its own BoundLayout, so cells left by one damaged text cannot be read by
        // the next.
        EXPECT_EQ(tolvo_test::parse_ends_well(text, [](const std::string& t) { BoundLayout().parse(t); }), "")
            << text;
    }
}

}  // namespace
