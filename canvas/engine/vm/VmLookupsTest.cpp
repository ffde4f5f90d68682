#include "canvas_image/ImageValue.h"
#include "canvas_values/DictionaryT.h"
#include "canvas_vm/VirtualMachine.h"
#include "canvas_vm/VmLookup.h"
#include "testing/EvaluateText.h"
#include "testing/ProgramText.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace tolvo;
using tolvo_test::failure_of;
using tolvo_test::program_text;
using tolvo_test::run;

namespace {

contributor_set_t bits(std::initializer_list<std::size_t> positions) {
    contributor_set_t set;
    for (std::size_t p : positions) set.set(p);
    return set;
}

std::string bit_text(const contributor_set_t& set) {
    std::string text;
    for (std::size_t i = 0; i != contributor_set_t::size; ++i)
        if (set.test(i)) text += (text.empty() ? "" : ",") + std::to_string(i);
    return "{" + text + "}";
}

// Variables of a sheet-like client: a, b and c are numbers from cells 5, 70
// and 127; t and f are conditions from cells 0 and 33; counts how often each
// is read, to show which operands ran.
struct tracked_variables {
    std::map<std::string, int> reads;

    virtual_machine_t::tracked_value_t operator()(name_t name) {
        static const std::map<std::string, virtual_machine_t::tracked_value_t> cells = {
            {"a", {any_regular_t(2), bits({5})}},
            {"b", {any_regular_t(3), bits({70})}},
            {"c", {any_regular_t(4), bits({127})}},
            {"t", {any_regular_t(true), bits({0})}},
            {"f", {any_regular_t(false), bits({33})}},
            {"list", {any_regular_t(array_t(2, any_regular_t(9))), bits({1})}},
        };
        ++reads[name.c_str()];
        return cells.at(name.c_str());
    }
};

}  // namespace

// Every result's set is the union of the sets its operands had; a skipped
// operand adds nothing, and a conditional adds its condition's set.
TEST(VmContributions, ResultsCarryTheUnionOfTheirOperands) {
    struct Case {
        const char* text;
        contributor_set_t expected;
        const char* not_read;  // a variable that must not have been read, or null
        const char* value;     // the result as program_text writes it
    };
    const Case cases[] = {
        {"a + 1", bits({5}), nullptr, "3"},
        {"a * b - c", bits({5, 70, 127}), nullptr, "2"},
        {"b % a", bits({5, 70}), nullptr, "1"},
        {"-a", bits({5}), nullptr, "-2"},
        {"!f", bits({33}), nullptr, "true"},
        {"a < b", bits({5, 70}), nullptr, "true"},
        {"a == c", bits({5, 127}), nullptr, "false"},
        {"f && a > b", bits({33}), "b", "false"},
        {"t && a > b", bits({0, 5, 70}), nullptr, "false"},
        {"t || a > b", bits({0}), "b", "true"},
        {"f || c > 1", bits({33, 127}), nullptr, "true"},
        {"t ? a : b", bits({0, 5}), "b", "2"},
        {"f ? a : b", bits({33, 70}), "a", "3"},
        {"[a, 1, c]", bits({5, 127}), nullptr, "[2 1 4]"},
        {"{x: a, y: b}.y", bits({5, 70}), nullptr, "3"},
        {"[a, b][1]", bits({5, 70}), nullptr, "3"},
        {"list[a - 2]", bits({1, 5}), nullptr, "9"},
        {"{k: c}.k", bits({127}), nullptr, "4"},
        {"max(a, b)", bits({5, 70}), nullptr, "3"},
        {"scale(m: a, x: c)", bits({5, 127}), nullptr, "8"},
        {"typeof(t)", bits({0}), nullptr, "@boolean"},
        {"1 + 2", bits({}), nullptr, "3"},
    };
    for (const Case& c : cases) {
        virtual_machine_t machine;
        tracked_variables variables;
        machine.set_variable_lookup([&variables](name_t name) { return variables(name); });
        const auto result = run(machine, c.text);
        EXPECT_EQ(bit_text(result.contributors), bit_text(c.expected)) << c.text;
        EXPECT_EQ(program_text(result.value), c.value) << c.text;
        if (c.not_read) {
            EXPECT_EQ(variables.reads.count(c.not_read), 0u) << c.text;
        }
    }
}

TEST(VmContributions, SetsHoldAllHundredTwentyEightBits) {
    contributor_set_t set;
    set.set(0).set(31).set(32).set(127);
    EXPECT_EQ(set.words(), (std::array<std::uint32_t, 4>{0x80000001u, 1u, 0u, 0x80000000u}));
    EXPECT_EQ(failure_of([&] { set.set(128); }), "out_of_range: invalid bitset<N> position");
    EXPECT_EQ(failure_of([&] { (void)set.test(128); }), "out_of_range: invalid bitset<N> position");
}

// "contributing" with positional arguments asks about the union of the
// arguments' sets, not about their values.
TEST(VmLookups, ContributingReceivesTheArgumentsSets) {
    virtual_machine_t machine;
    tracked_variables variables;
    machine.set_variable_lookup([&variables](name_t name) { return variables(name); });
    std::vector<contributor_set_t> asked;
    machine.set_contributing_lookup([&asked](const contributor_set_t& set) {
        asked.push_back(set);
        return any_regular_t(std::string("report"));
    });
    const auto result = run(machine, "contributing(a, b)");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(bit_text(asked[0]), "{5,70}");
    EXPECT_EQ(result.value, any_regular_t("report"));
    EXPECT_EQ(bit_text(result.contributors), "{5,70}");

    // With named arguments it is an ordinary call, which no lookup here serves.
    EXPECT_EQ(failure_of([&] { machine.evaluate(tolvo_test::program_of("contributing(x: a)")); }),
              "logic_error: Function 'contributing' not defined.");
    EXPECT_EQ(asked.size(), 1u);
}

// The eve layer's plain form gives values with no contributors; installing a
// lookup replaces the one before, and an empty one uninstalls.
TEST(VmLookups, VariableLookupsOfBothForms) {
    virtual_machine_t machine;
    machine.set_variable_lookup([](name_t name) { return any_regular_t(std::string(name.c_str()) + "!"); });
    auto result = run(machine, "x");
    EXPECT_EQ(result.value, any_regular_t("x!"));
    EXPECT_TRUE(result.contributors.none());

    machine.set_variable_lookup([](name_t) {
        return virtual_machine_t::tracked_value_t{any_regular_t(1), bits({9})};
    });
    result = run(machine, "x + 1");
    EXPECT_EQ(result.value, any_regular_t(2));
    EXPECT_EQ(bit_text(result.contributors), "{9}");

    machine.set_variable_lookup(virtual_machine_t::plain_variable_lookup_t());
    EXPECT_EQ(failure_of([&] { machine.evaluate(tolvo_test::program_of("x")); }),
              "logic_error: No variable lookup installed.");
}

// Calls that no built-in serves go to the lookup of their kind with the name;
// built-ins come first, so a lookup cannot replace one.
TEST(VmLookups, FunctionLookupsAnswerWhatBuiltInsDoNot) {
    virtual_machine_t machine;
    std::vector<std::string> calls;
    machine.set_array_function_lookup([&calls](name_t name, const array_t& arguments) {
        calls.push_back(std::string(name.c_str()) + " " + program_text(any_regular_t(arguments)));
        return any_regular_t(static_cast<double>(arguments.size()));
    });
    machine.set_dictionary_function_lookup([&calls](name_t name, const dictionary_t& arguments) {
        calls.push_back(std::string(name.c_str()) + " " + program_text(any_regular_t(arguments)));
        return any_regular_t(name_t("named"));
    });
    EXPECT_EQ(run(machine, "f(1, 'b')").value, any_regular_t(2));
    EXPECT_EQ(run(machine, "g()").value, any_regular_t(0));
    EXPECT_EQ(run(machine, "h(k: 1)").value, any_regular_t(name_t("named")));
    EXPECT_EQ(run(machine, "min(4, 3)").value, any_regular_t(3));
    EXPECT_EQ(run(machine, "scale(x: 4)").value, any_regular_t(4));
    EXPECT_EQ(calls, (std::vector<std::string>{"f [1 'b']", "g []", "h { k:1}"}));
}

// A sheet computes cells on demand: its lookups evaluate further programs on
// the very machine that is asking, while the asking program's entries wait
// on the stack.
TEST(VmLookups, LookupsMayEvaluateOnTheAskingMachine) {
    virtual_machine_t machine;
    machine.set_variable_lookup([&machine](name_t name) {
        if (name == name_t("leaf")) return virtual_machine_t::tracked_value_t{any_regular_t(3), bits({2})};
        // Enough entries to move the stack's storage while the caller waits.
        machine.evaluate(tolvo_test::program_of(
            "[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17][0] + leaf * 2"));
        virtual_machine_t::tracked_value_t value = machine.back();
        machine.pop_back();
        return value;
    });
    machine.set_array_function_lookup([&machine](name_t, const array_t& arguments) {
        machine.evaluate(tolvo_test::program_of("[leaf, leaf, leaf, leaf, leaf, leaf, leaf, leaf, leaf]"));
        machine.pop_back();
        return any_regular_t(arguments.size());
    });
    const auto result = run(machine, "[10, 20, derived, f('a', 'b', 'c')]");
    EXPECT_EQ(program_text(result.value), "[10 20 7 3]");
    EXPECT_EQ(bit_text(result.contributors), "{2}");
    EXPECT_EQ(machine.stack_depth(), 0u);
}

// A registry answers only the names registered in it, and installing it binds
// both of its tables.
TEST(VmLookups, RegistryAnswersRegisteredNames) {
    vm_lookup_t lookup;
    lookup.register_array_function(name_t("twice"),
                                   [](const array_t& a) { return any_regular_t(2 * a[0].cast<double>()); });
    lookup.register_dictionary_function(name_t("pick"),
                                        [](const dictionary_t& d) { return get_value(d, name_t("k")); });
    virtual_machine_t machine;
    lookup.install(machine);
    EXPECT_EQ(run(machine, "twice(4)").value, any_regular_t(8));
    EXPECT_EQ(run(machine, "pick(k: 'v')").value, any_regular_t("v"));
    EXPECT_EQ(failure_of([&] { machine.evaluate(tolvo_test::program_of("nothing(1)")); }),
              "runtime_error: AFunction nothing not found.");
    EXPECT_EQ(failure_of([&] { machine.evaluate(tolvo_test::program_of("twice(k: 1)")); }),
              "runtime_error: DFunction twice not found.");
    EXPECT_EQ(failure_of([&] { machine.evaluate(tolvo_test::program_of("pick(1)")); }),
              "runtime_error: AFunction pick not found.");

    // Registering a name again replaces its function; an empty function fails
    // as the function library does.
    lookup.register_array_function(name_t("twice"), [](const array_t&) { return any_regular_t(0); });
    EXPECT_EQ(run(machine, "twice(4)").value, any_regular_t(0));
    lookup.register_array_function(name_t("twice"), vm_lookup_t::array_function_t());
    EXPECT_EQ(failure_of([&] {
                  machine.evaluate(tolvo_test::program_of("twice(4)"));
              }).rfind("bad_function_call: ", 0),
              0u);
}

// Every registry starts with "image" in both forms: no arguments give the
// empty value, arguments without a name a 0 x 0 picture.
TEST(VmLookups, RegistryStartsWithImage) {
    vm_lookup_t lookup;
    virtual_machine_t machine;
    lookup.install(machine);
    EXPECT_EQ(run(machine, "image()").value, any_regular_t());
    EXPECT_EQ(lookup.dproc(name_t("image"), dictionary_t()), any_regular_t());
    for (const char* text : {"image(1)", "image(size: 2)", "image(name: 3)", "image('')"}) {
        const any_regular_t value = run(machine, text).value;
        const image_t* image = image_of(value);
        ASSERT_NE(image, nullptr) << text;
        EXPECT_EQ(image->dimensions(), image_t::point_t(0, 0)) << text;
        EXPECT_EQ(run(machine, std::string("typeof(") + text + ")").value, any_regular_t(name_t("unknown")));
    }
    EXPECT_EQ(failure_of([&] { machine.evaluate(tolvo_test::program_of("image('no/such.tga')")); }),
              "runtime_error: Could not locate resource \"no/such.tga\" in any resource path.");
}
