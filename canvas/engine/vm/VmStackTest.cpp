#include "canvas_values/EngineLimits.h"
#include "canvas_vm/VirtualMachine.h"
#include "support/TestDepth.h"
#include "testing/EvaluateText.h"
#include "testing/ProgramText.h"
#include "testing/SmallStack.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace tolvo;
using tolvo_test::failure_of;
using tolvo_test::program_text;
using tolvo_test::run;

namespace {

any_regular_t op(const char* name) { return any_regular_t(name_t(name)); }

array_t program(std::initializer_list<any_regular_t> elements) {
    array_t p;
    for (const any_regular_t& e : elements) p.push_back(e);
    return p;
}

// Nests `depth` conditionals: true ? (true ? ... 1 ...) : 0.
array_t nested_conditionals(int depth) {
    array_t inner = program({any_regular_t(1)});
    for (int i = 0; i != depth; ++i)
        inner = program({any_regular_t(true), any_regular_t(inner),
                         any_regular_t(program({any_regular_t(0)})), op(".ifelse")});
    return inner;
}

}  // namespace

// A failing program takes back whatever it pushed, so a client that goes on
// with the machine finds the entries it left there, unchanged.
TEST(VmStack, FailureLeavesTheStackAsItWasOnEntry) {
    virtual_machine_t machine;
    machine.evaluate(tolvo_test::program_of("'kept'"));
    for (const char* text : {"1 + 2 + 'x'", "[1, 2, 3][7]", "true && (false || 1)", "true ? [1, 2 % 0] : 0",
                             "{a: 1, b: [2, x]}", "min(1, 2, max())"}) {
        EXPECT_NE(failure_of([&] { machine.evaluate(tolvo_test::program_of(text)); }), "") << text;
        ASSERT_EQ(machine.stack_depth(), 1u) << text;
        EXPECT_EQ(machine.back().value, any_regular_t("kept")) << text;
    }
}

// Operators find their operands only among the entries their own program
// pushed; a malformed program cannot consume or change what lies beneath.
TEST(VmStack, ProgramsCannotReachBeneathTheirOwnEntries) {
    virtual_machine_t machine;
    machine.evaluate(program({any_regular_t(5)}));
    const std::string underflow = "logic_error: evaluate: operator lacks operands";
    const array_t cases[] = {
        program({op(".add")}),
        program({any_regular_t(1), op(".add")}),
        program({op(".not")}),
        program({any_regular_t(2), op(".array")}),
        program({any_regular_t(1), any_regular_t(-1), op(".array")}),
        program({any_regular_t(1), any_regular_t(1e300), op(".array")}),
        program({name_t("k"), any_regular_t(1), op(".dictionary")}),
        program({any_regular_t(true), program({any_regular_t(1)}), op(".ifelse")}),
        program({any_regular_t(true), program({op(".not")}), op(".and")}),
    };
    for (const array_t& p : cases) {
        EXPECT_EQ(failure_of([&] { machine.evaluate(p); }), underflow) << program_text(any_regular_t(p));
        ASSERT_EQ(machine.stack_depth(), 1u);
        EXPECT_EQ(machine.back().value, any_regular_t(5));
    }
}

// A program must leave exactly one result; a nested one that left none would
// otherwise hand its caller an entry of someone else.
TEST(VmStack, AProgramLeavesExactlyOneValue) {
    virtual_machine_t machine;
    const std::string not_one = "logic_error: evaluate: expression must leave exactly one value";
    for (const array_t& p :
         {program({}), program({any_regular_t(1), any_regular_t(2)}),
          program({any_regular_t(false), program({}), op(".or")}),
          program({any_regular_t(false), program({any_regular_t(true), any_regular_t(1)}), op(".or")})}) {
        EXPECT_EQ(failure_of([&] { machine.evaluate(p); }), not_one) << program_text(any_regular_t(p));
        EXPECT_EQ(machine.stack_depth(), 0u);
    }
    // A short-circuit whose right side never runs is not checked.
    EXPECT_EQ(run(machine, program({any_regular_t(true), program({}), op(".or")})).value,
              any_regular_t(true));
}

// Conditionals and short-circuits run their operands recursively; they are
// bounded as deeply as the parser bounds its nesting, and the deepest allowed
// fits a small thread stack.
TEST(VmStack, NestedProgramsAreBounded) {
    virtual_machine_t machine;
    const array_t deepest = nested_conditionals(max_expression_nesting);
    std::string failure =
        tolvo_test::run_on_small_stack([&] { EXPECT_EQ(run(machine, deepest).value, any_regular_t(1)); });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(failure_of([&] { machine.evaluate(nested_conditionals(max_expression_nesting + 1)); }),
              "runtime_error: evaluate: programs nested too deeply");
    EXPECT_EQ(machine.stack_depth(), 0u);

    // What the parser accepts at its deepest, the machine runs.
    std::string text;
    for (int i = 0; i != 120; ++i) text += "true && (";
    text += "true";
    text += std::string(120, ')');
    EXPECT_EQ(run(machine, text).value, any_regular_t(true));
}

// A sheet's cells read each other through its variable lookup, each read a
// program of its own on the same machine; a long chain of them is no nesting.
TEST(VmStack, ProgramsRunFromLookupsCountTheirOwnNesting) {
    virtual_machine_t machine;
    const array_t step = tolvo_test::program_of("true ? (true && true ? next + 1 : 0) : 0");
    int depth = 0;
    machine.set_variable_lookup([&](name_t) {
        if (++depth > 2 * max_expression_nesting)
            return virtual_machine_t::tracked_value_t{any_regular_t(0), {}};
        return run(machine, step);
    });
    EXPECT_EQ(run(machine, "next").value, any_regular_t(2 * max_expression_nesting));
}

namespace {

// Programs of literals, operator names and nested programs drawn at random,
// operands of the wrong kind included.
class random_programs {
public:
    explicit random_programs(unsigned seed) : random_m(seed) {}

    array_t program(int depth) {
        array_t p;
        for (int n = pick(7); n-- != 0;) p.push_back(element(depth));
        return p;
    }

private:
    int pick(int n) { return static_cast<int>(random_m() % static_cast<unsigned>(n)); }

    any_regular_t element(int depth) {
        static const char* const operators[] = {".add",           ".subtract", ".multiply",  ".divide",
                                                ".modulus",       ".less",     ".greater",   ".less_equal",
                                                ".greater_equal", ".equal",    ".not_equal", ".not",
                                                ".unary_negate",  ".and",      ".or",        ".ifelse",
                                                ".index",         ".variable", ".array",     ".dictionary",
                                                ".function",      ".at",       ".is"};
        static const char* const names[] = {"x",     "min",          "max", "round", "typeof", "localize",
                                            "scale", "contributing", "f",   "m",     "b"};
        static const double numbers[] = {0, 1, 2, 3, -1, 0.5, 1e10, -2147483648.0, 1e300, std::nan("")};
        switch (pick(depth > 2 ? 5 : 7)) {
        case 0:
        case 1:
            return any_regular_t(name_t(operators[pick(std::size(operators))]));
        case 2:
            return any_regular_t(numbers[pick(std::size(numbers))]);
        case 3:
            return any_regular_t(name_t(names[pick(std::size(names))]));
        case 4:
            switch (pick(4)) {
            case 0:
                return any_regular_t(pick(2) == 0);
            case 1:
                return any_regular_t("s");
            case 2:
                return any_regular_t();
            default:
                return any_regular_t(dictionary_t());
            }
        default:
            return any_regular_t(program(depth + 1));
        }
    }

    std::mt19937 random_m;
};

// The kinds of failure the machine may raise.
bool expected_failure(const std::string& failure) {
    for (const char* kind : {"tolvo::bad_cast: ", "bad_cast: bad cast",
                             "runtime_error: ", "logic_error: ", "out_of_range: dictionary_t: key "}) {
        if (failure.rfind(kind, 0) == 0) return true;
    }
    return false;
}

}  // namespace

// Whatever program arrives, the machine either gives one result or fails
// with one of its own errors, and the stack is where it was either way.
TEST(VmStack, RandomProgramsFailOnlyInOrderlyWays) {
    virtual_machine_t machine;
    machine.evaluate(program({any_regular_t("base")}));
    random_programs programs(2718);
    int succeeded = 0, failed = 0;
    const int kPrograms = testing_support::testDepth(5000, 50000);
    for (int i = 0; i != kPrograms; ++i) {
        const array_t p = programs.program(0);
        const std::string failure = failure_of([&] { machine.evaluate(p); });
        if (failure.empty()) {
            ++succeeded;
            machine.pop_back();
        } else {
            ++failed;
            ASSERT_TRUE(expected_failure(failure)) << failure << " from " << program_text(any_regular_t(p));
        }
        ASSERT_EQ(machine.stack_depth(), 1u) << program_text(any_regular_t(p));
        ASSERT_EQ(machine.back().value, any_regular_t("base"));
    }
    EXPECT_GT(succeeded, 100);
    EXPECT_GT(failed, 100);
}
