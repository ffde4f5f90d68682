/*
 * Checks the virtual machine from outside, by running expression texts and hand-built programs and
 * comparing the resulting values or the exact failure texts. The table-driven tests share one
 * machine across their cases and expect an empty stack after each, so a case that leaves entries
 * behind is caught as well. The helpers build expected values and compare doubles strictly enough
 * to tell the two zeros apart.
 */
#include "canvas_vm/VirtualMachine.h"

#include "canvas_values/Localization.h"
#include "testing/EvaluateText.h"
#include "testing/ProgramText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

using namespace tolvo;
using tolvo_test::failure_of;
using tolvo_test::program_text;
using tolvo_test::run;

namespace {

// Doubles bit for bit, so a negative zero is told from zero; other kinds by
// value equality.
bool same_result(const any_regular_t& x, const any_regular_t& y) {
    // Plain equality would accept 0.0 where -0.0 is expected, and cases such as round(-0.2) would
    // then prove nothing about the sign.
    if (x.is_type<double>() && y.is_type<double>())
        return std::bit_cast<std::uint64_t>(x.cast<double>()) ==
               std::bit_cast<std::uint64_t>(y.cast<double>());
    return x == y;
}

any_regular_t name_value(const char* text) { return any_regular_t(name_t(text)); }

array_t numbers(std::initializer_list<double> values) {
    array_t a;
    for (double v : values) a.push_back(any_regular_t(v));
    return a;
}

dictionary_t entries(std::initializer_list<std::pair<const char*, any_regular_t>> values) {
    dictionary_t d;
    // Keys go in as listed, each turned from text into a name.
    for (const auto& [key, value] : values) d.insert(name_t(key), value);
    return d;
}

constexpr double infinity = std::numeric_limits<double>::infinity();

}  // namespace

// Every operator and built-in on literal operands; the results of literal
// programs carry no contributors.
TEST(VmOperators, ExpressionsGiveTheirValues) {
    // Each case pairs an expression with the value it must give. The kind matters as much as the
    // content: typeof yields a name, not a string, so its expectations are built with name_value.
    struct Case {
        const char* text;
        any_regular_t expected;
    };
    // Several rows pin down edge cases. "[10, 20][-0.5]" truncates to -0, which passes the lower
    // bound and reads 10. "-2147483648 % 7" gives -2, because 7 * 306783378 is 2147483646. "false
    // ? 1 % 0 : 'else'" would throw if the unchosen branch ran. "max(0/0, 1)" stays NaN while
    // "min(2, 0/0, 1)" gives 1, so a NaN is kept in first place and passed over later. "scale(m:
    // 3, x: 2, b: 1)" is 3 * 2 + 1 = 7, and leaving out x gives just b.
    const Case cases[] = {
        {"1 + 2", any_regular_t(3.0)},
        {"7 - 10", any_regular_t(-3.0)},
        {"6 * 7", any_regular_t(42.0)},
        {"1 / 4", any_regular_t(0.25)},
        {"1 / 0", any_regular_t(infinity)},
        {"-1 / 0", any_regular_t(-infinity)},
        {"7 % 3", any_regular_t(1.0)},
        {"-7 % 3", any_regular_t(-1.0)},
        {"7 % -3", any_regular_t(1.0)},
        {"7.9 % 2.5", any_regular_t(1.0)},
        {"-2147483648 % 7", any_regular_t(-2.0)},
        {"2147483647.9 % 10", any_regular_t(7.0)},
        {"1 < 2", any_regular_t(true)},
        {"2 > 2", any_regular_t(false)},
        {"2 <= 2", any_regular_t(true)},
        {"1 >= 2", any_regular_t(false)},
        {"0/0 < 1", any_regular_t(false)},
        {"0/0 >= 0/0", any_regular_t(false)},
        {"1 > 0/0", any_regular_t(false)},
        {"1 == 1", any_regular_t(true)},
        {"1 == '1'", any_regular_t(false)},
        {"'a' != 'b'", any_regular_t(true)},
        {"[1, [2]] == [1, [2]]", any_regular_t(true)},
        {"empty == empty", any_regular_t(true)},
        {"!true", any_regular_t(false)},
        {"-(3)", any_regular_t(-3.0)},
        {"-(0)", any_regular_t(-0.0)},
        {"false && 1/0 > 0", any_regular_t(false)},
        {"true || 1", any_regular_t(true)},
        {"true && 2 > 1", any_regular_t(true)},
        {"false || false", any_regular_t(false)},
        {"true ? 1 : 2", any_regular_t(1.0)},
        {"false ? 1 : 2", any_regular_t(2.0)},
        {"false ? 1 % 0 : 'else'", any_regular_t("else")},
        {"[10, 20][1]", any_regular_t(20.0)},
        {"[10, 20][1.9]", any_regular_t(20.0)},
        {"[10, 20][-0.5]", any_regular_t(10.0)},
        {"{a: 1}.a", any_regular_t(1.0)},
        {"{a: 1}[@a]", any_regular_t(1.0)},
        {"{a: {b: [5, 6]}}.a.b[1]", any_regular_t(6.0)},
        {"{a: 1, a: 2}", any_regular_t(entries({{"a", any_regular_t(2)}}))},
        {"[1, 2 + 3]", any_regular_t(numbers({1, 5}))},
        {"[]", any_regular_t(array_t())},
        {"{}", any_regular_t(dictionary_t())},
        {"round(2.5)", any_regular_t(3.0)},
        {"round(-2.5)", any_regular_t(-3.0)},
        {"round(-0.2)", any_regular_t(-0.0)},
        {"round(0.49999)", any_regular_t(0.0)},
        {"round(7, 'ignored')", any_regular_t(7.0)},
        {"min(3, 1, 2)", any_regular_t(1.0)},
        {"max(3, 1, 2)", any_regular_t(3.0)},
        {"min('a')", any_regular_t("a")},
        {"max(0/0, 1)", any_regular_t(std::nan(""))},
        {"min(2, 0/0, 1)", any_regular_t(1.0)},
        {"typeof(@x)", name_value("name")},
        {"typeof(1)", name_value("number")},
        {"typeof(true)", name_value("boolean")},
        {"typeof(empty)", name_value("empty")},
        {"typeof('s')", name_value("string")},
        {"typeof([])", name_value("array")},
        {"typeof({})", name_value("dictionary")},
        {"scale(x: 2)", any_regular_t(2.0)},
        {"scale(m: 3, x: 2, b: 1)", any_regular_t(7.0)},
        {"scale(x: 'a')", any_regular_t(0.0)},
        {"scale(m: 2, b: 1)", any_regular_t(1.0)},
        {"localize('text')", any_regular_t("text")},
    };
    virtual_machine_t machine;
    for (const Case& c : cases) {
        const auto result = run(machine, c.text);
        // NaN gets its own check: it is unequal to itself, and its sign and payload bits may
        // differ between the computed and the expected one, so same_result could reject a correct
        // result.
        if (c.expected.is_type<double>() && std::isnan(c.expected.cast<double>())) {
            // Starts as a number, so the isnan test cannot pass unless the cast has stored a NaN
            // here.
            double value = 0;
            EXPECT_TRUE(result.value.cast(value) && std::isnan(value)) << c.text;
        } else {
            EXPECT_TRUE(same_result(result.value, c.expected))
                << c.text << " gave " << program_text(result.value) << ", not " << program_text(c.expected);
        }
        // Literals are pushed with an empty contributor set, and uniting empty sets gives an empty
        // set; a bit here would mean an operator had invented a dependency.
        EXPECT_TRUE(result.contributors.none()) << c.text;
        // The machine is reused for the next case, so an entry left over would otherwise pile up
        // unnoticed.
        EXPECT_EQ(machine.stack_depth(), 0u) << c.text;
    }
}

// The first of equal extremes is the one returned: told apart here by being
// different values that compare equal as numbers.
TEST(VmOperators, MinAndMaxKeepTheFirstOfEqualElements) {
    virtual_machine_t machine;
    // After 3, the -0 is smaller and is taken; the final 0 compares equal to it and must not
    // replace it, so the sign bit stays set.
    const auto minimum = run(machine, "min(3, -0, 0)").value.cast<double>();
    EXPECT_TRUE(std::signbit(minimum));
    // Here 0 comes first and the equal -0 must not displace it, so the sign bit stays clear.
    const auto maximum = run(machine, "max(0, -0)").value.cast<double>();
    EXPECT_FALSE(std::signbit(maximum));
}

TEST(VmOperators, LocalizePassesThroughTheInstalledRoutine) {
    // The routine is registered apart from any machine, so it would also affect other tests that
    // call localize.
    localization_register([](const std::string& text) { return "<" + text + ">"; });
    virtual_machine_t machine;
    const any_regular_t result = run(machine, "localize('OK', 2)").value;
    // Cleared before the comparison, because the table of expressions expects localize('text') to
    // return its argument unchanged.
    localization_register(nullptr);
    EXPECT_EQ(result, any_regular_t("<OK>"));
}

namespace {

// A program the parser never writes, for operator names it does not produce.
array_t raw_program(std::initializer_list<any_regular_t> elements) {
    array_t program;
    for (const any_regular_t& e : elements) program.push_back(e);
    return program;
}

}  // namespace

// Each failure with its exception kind and exact text, on a machine with no
// lookups installed.
TEST(VmErrors, FailuresGiveTheirExactTexts) {
    // The expected text joins the exception kind and its message with a colon, so a failure that
    // keeps its wording but changes its exception type is caught too.
    struct Case {
        const char* text;
        std::string expected;
    };
    // Held as std::string so that joining them to the literals in the table concatenates.
    const std::string number = "double";
    const std::string string = "string_t:version_1:tolvo";
    // Some pairs of rows show which check comes first. "1 && true" fails in the cast of the left
    // value and names both types, while "true && 1" has already run its right side and gives the
    // plain text. "[10, 20][0/0]" is refused because NaN meets neither bound. "{a: 1}[0]" reports
    // a dictionary that is no array, since a numeric key asks for an array. "contributing(x: 1)"
    // is an unknown function, because that name is special only for array arguments.
    const Case cases[] = {
        {"'a' + 1", "tolvo::bad_cast: bad_cast: " + string + " -> " + number},
        {"'a' + true", "tolvo::bad_cast: bad_cast: bool -> " + number},
        {"!1", "tolvo::bad_cast: bad_cast: double -> bool"},
        {"1 && true", "tolvo::bad_cast: bad_cast: double -> bool"},
        {"true && 1", "bad_cast: bad cast"},
        {"false || 'x'", "bad_cast: bad cast"},
        {"1 ? 2 : 3", "tolvo::bad_cast: bad_cast: double -> bool"},
        {"[10, 20][2]", "runtime_error: index: array index out of range"},
        {"[10, 20][-1]", "runtime_error: index: array index out of range"},
        {"[10, 20][0/0]", "runtime_error: index: array index out of range"},
        {"[10, 20][1/0]", "runtime_error: index: array index out of range"},
        {"{a: 1}.b", "out_of_range: dictionary_t: key 'b' not found"},
        {"{a: 1}[0]",
         "tolvo::bad_cast: bad_cast: closed_hash_map:version_1:tolvo<name_t:version_1:tolvo,"
         "any_regular_t:version_1:tolvo> -> vector:version_1:tolvo<any_regular_t:version_1:tolvo>"},
        {"x", "logic_error: No variable lookup installed."},
        {"contributing(1)", "logic_error: Contributing lookup not set"},
        {"f(1)", "logic_error: Function 'f' not defined."},
        {"f()", "logic_error: Function 'f' not defined."},
        {"f(a: 1)", "logic_error: Function 'f' not defined."},
        {"contributing(x: 1)", "logic_error: Function 'contributing' not defined."},
        {"typeof()", "runtime_error: typeof: parameter error"},
        {"min()", "runtime_error: min: parameter error"},
        {"max()", "runtime_error: max: parameter error"},
        {"round()", "runtime_error: round: parameter error"},
        {"localize()", "runtime_error: localize: parameter error"},
        {"min(1, 'a')", "tolvo::bad_cast: bad_cast: " + string + " -> " + number},
        {"localize(1)", "tolvo::bad_cast: bad_cast: double -> " + string},
        // The remainder has no value for these, and the processor would trap.
        {"1 % 0", "runtime_error: modulus: divisor truncates to zero"},
        {"1 % 0.9", "runtime_error: modulus: divisor truncates to zero"},
        {"1 % -0.5", "runtime_error: modulus: divisor truncates to zero"},
        {"-2147483648 % -1", "runtime_error: modulus: operand or result outside the 32-bit integer range"},
        {"2147483648 % 3", "runtime_error: modulus: operand or result outside the 32-bit integer range"},
        {"5 % -2147483649", "runtime_error: modulus: operand or result outside the 32-bit integer range"},
        {"(0/0) % 3", "runtime_error: modulus: operand or result outside the 32-bit integer range"},
        {"3 % (1/0)", "runtime_error: modulus: operand or result outside the 32-bit integer range"},
    };
    virtual_machine_t machine;
    for (const Case& c : cases) {
        // Calls evaluate directly, so whatever the stack holds afterwards is the machine's own
        // doing.
        EXPECT_EQ(failure_of([&] { machine.evaluate(tolvo_test::program_of(c.text)); }), c.expected)
            << c.text;
        // "[10, 20][2]" throws with the array and the index still on the stack; both must be gone
        // before the next case runs.
        EXPECT_EQ(machine.stack_depth(), 0u) << c.text;
    }
}

// Names that begin with "." are operators; the parser writes none of these,
// but a program built by hand may hold them.
TEST(VmErrors, UnknownOperatorNamesAreRefused) {
    virtual_machine_t machine;
    // The lookup needs the whole name with its exact case, so neither ".Add" nor ".add2" may find
    // the handler for addition.
    for (const char* name : {".at", ".is", ".", ".Add", ".add2"}) {
        // The two numbers are already on the stack when the name is looked up, so the failure
        // comes from the name and not from missing operands.
        const array_t program = raw_program({any_regular_t(1), any_regular_t(2), name_value(name)});
        EXPECT_EQ(failure_of([&] { machine.evaluate(program); }), "logic_error: static_table key not found")
            << name;
    }
    // A name that does not begin with "." is a literal, whatever else it reads like.
    EXPECT_EQ(run(machine, raw_program({name_value("add.")})).value, name_value("add."));
}

// The right operand is converted first, so its type error is the one reported.
TEST(VmErrors, TheRightOperandIsCheckedFirst) {
    virtual_machine_t machine;
    // Both operands have the wrong type; converting the left one first would name string_t in the
    // message instead of bool.
    EXPECT_EQ(failure_of([&] { machine.evaluate(tolvo_test::program_of("'a' < true")); }),
              "tolvo::bad_cast: bad_cast: bool -> double");
}
