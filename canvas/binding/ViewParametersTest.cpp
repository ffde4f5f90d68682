/*
 * Checks the parameter readers with small hand-made dictionaries, from single typed reads up to
 * whole button states, units and image sets. Variables are preloaded with values the input does
 * not contain, so an untouched default can be told from a read one. Where a reader throws, the
 * type of the exception is checked, and for some also its text. The button test runs against a
 * real parsed sheet and a recording action.
 */
#include "canvas_binding/eve/ViewParameters.h"

#include "canvas_binding/eve/EveTextSupport.h"
#include "canvas_values/BadCast.h"
#include "testing/ParameterDictionaries.h"
#include "testing/SheetCells.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace zeladameve;

using eve_testing::arr;
using eve_testing::dict;

namespace {

any_regular_t names(std::initializer_list<const char*> list) {
    array_t array;
    for (const char* n : list) array.push_back(any_regular_t(name_t(n)));
    return any_regular_t(array);
}

// One value of every kind a parameter can hold.
std::vector<std::pair<const char*, any_regular_t>> valueKinds() {
    // The name and the array both hold "opt", a known modifier, so the same list serves the
    // lenient readers and the modifier reader, which would throw on an unknown name.
    return {{"empty", any_regular_t()},
            {"bool", any_regular_t(true)},
            {"number", any_regular_t(2.9)},
            {"string", any_regular_t(std::string("text"))},
            {"name", any_regular_t(name_t("opt"))},
            {"array", names({"opt"})},
            {"dictionary", any_regular_t(dict({{"normal", any_regular_t(std::string("a"))}}))}};
}

// Runs each reader against each kind. A reader must answer true for its own kind alone, and for
// the others return false and leave the preloaded variable as it was.
TEST(ViewParameters, TypedReadersTakeOnlyTheirKindAndKeepTheDefaultOtherwise) {
    for (const auto& [kind, value] : valueKinds()) {
        SCOPED_TRACE(kind);
        const dictionary_t parameters = dict({{"key", value}});
        const name_t key("key");
        std::string text = "default";
        EXPECT_EQ(dictionary_get_std_string(parameters, key, text), std::string(kind) == "string");
        // The string case is left out because there the default has rightly been overwritten.
        if (std::string(kind) != "string") {
            EXPECT_EQ(text, "default");
        }
        name_t name("default");
        EXPECT_EQ(dictionary_get_name(parameters, key, name), std::string(kind) == "name");
        double number = -1;
        EXPECT_EQ(dictionary_get_double(parameters, key, number), std::string(kind) == "number");
        std::int32_t whole = -7;
        EXPECT_EQ(dictionary_get_int(parameters, key, whole), std::string(kind) == "number");
        // 2.9 is cut to 2; for the other kinds -7 must survive.
        EXPECT_EQ(whole, std::string(kind) == "number" ? 2 : -7);
        array_t array;
        EXPECT_EQ(dictionary_get_array(parameters, key, array), std::string(kind) == "array");
        any_regular_t any;
        EXPECT_TRUE(dictionary_get_value(parameters, key, any));
        EXPECT_EQ(any, value);

        // The readers that fail instead of ignoring.
        const std::string k(kind);
        // Wrapped in a lambda so that the same read can be checked for its result or for its
        // exception, depending on the kind.
        auto modifiers = [&] { return read_button_state(dict({{"modifiers", value}}), {}).modifier_set; };
        // A lone name and an array with that name give the same bits; the other kinds fail in the
        // cast to an array.
        if (k == "name" || k == "array") {
            EXPECT_EQ(modifiers(), 0x0Cu);
        } else {
            EXPECT_THROW(modifiers(), tolvo::bad_cast);
        }
        // "units" must hold dictionaries: none of these kinds does.
        std::vector<number_unit_t> units;
        EXPECT_THROW(read_number_units(dict({{"units", value}}), units), tolvo::bad_cast);
        // The array case holds a name where a dictionary is needed, so it fails on its first
        // element, before anything is appended.
        EXPECT_TRUE(units.empty());
        // A touch value of the wrong kind gives an empty list and no exception; only a wrong
        // element inside an array throws, as checked after the loop.
        const std::size_t touched = read_touch_list(dict({{"touch", value}})).size();
        EXPECT_EQ(touched, k == "array" ? 1u : 0u);
    }
    EXPECT_THROW(read_touch_list(dict({{"touch", any_regular_t(arr({any_regular_t(1.0)}))}})), tolvo::bad_cast);
}

TEST(ViewParameters, DictionaryGetIntTruncatesTowardZero) {
    // -2.9 gives -2, which rules out rounding down. 4294967298.0 is 2^32 + 2, so only its low 32
    // bits, 2, remain.
    const std::pair<double, std::int32_t> cases[] = {{2.9, 2}, {-2.9, -2}, {0.0, 0}, {4294967298.0, 2}};
    for (const auto& [number, expected] : cases) {
        std::int32_t out = 99;
        EXPECT_TRUE(dictionary_get_int(dict({{"n", any_regular_t(number)}}), name_t("n"), out));
        EXPECT_EQ(out, expected) << number;
    }
    std::int32_t out = 99;
    EXPECT_FALSE(dictionary_get_int({}, name_t("n"), out));
    EXPECT_EQ(out, 99);
    // Called directly, number_to_int has no check of the kind in front of it, so a string throws
    // where dictionary_get_int would return false.
    EXPECT_THROW(number_to_int(any_regular_t(std::string("3"))), tolvo::bad_cast);
}

TEST(ViewParameters, ModifierNamesAndArrays) {
    EXPECT_EQ(modifier_set_from_value(any_regular_t(name_t("optcmd"))), 0x8Cu);
    // 0x0C for opt joined with 0x30 for ctl gives 0x3C, the same bits as the single name optctl.
    EXPECT_EQ(modifier_set_from_value(names({"opt", "ctl"})), 0x3Cu);
    EXPECT_EQ(modifier_set_from_value(names({"optctlcmd"})), 0xBCu);
    // Written as try and catch because the message is checked as well as the type.
    try {
        modifier_set_from_value(any_regular_t(name_t("shift")));
        FAIL() << "unknown modifier accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "error");
    }
    EXPECT_THROW(modifier_set_from_value(any_regular_t(1.0)), tolvo::bad_cast);
    // The array itself is accepted here; it is the number inside that cannot be cast to a name.
    EXPECT_THROW(modifier_set_from_value(any_regular_t(arr({any_regular_t(1.0)}))), tolvo::bad_cast);
}

// Each field shows one way a value comes about: kept from the defaults, read from the dictionary,
// joined with the default, or ignored for being of the wrong kind.
TEST(ViewParameters, ButtonStateReadsOverDefaultsAndOrsModifiers) {
    button_state_t defaults;
    defaults.name = "base";
    defaults.modifier_set = 0x80;
    defaults.action = name_t("act");
    const button_state_t state = read_button_state(
        dict({{"modifiers", any_regular_t(name_t("opt"))}, {"modifier_set", any_regular_t(name_t("ctl"))},
              {"bind_output", any_regular_t(name_t("out"))}, {"value", any_regular_t(5.0)},
              {"alt", any_regular_t(name_t("not a string"))}}),
        defaults);
    EXPECT_EQ(state.modifier_set, 0x8Cu);  // modifier_set is not read when modifiers is given
    EXPECT_EQ(state.name, "base");
    EXPECT_EQ(state.action, name_t("act"));
    EXPECT_EQ(state.bind_output, name_t("out"));
    EXPECT_EQ(state.value, any_regular_t(5.0));
    // alt was given as a name, not a string, so the empty default text stays.
    EXPECT_EQ(state.alternate_text, "");
    // With modifiers absent, modifier_set is read after all.
    EXPECT_EQ(read_button_state(dict({{"modifier_set", any_regular_t(name_t("ctl"))}}), {}).modifier_set, 0x30u);
}

// The three states hold 0, 0x0C and 0x80, and the search returns the first one that contains the
// held bits left by the mask.
TEST(ViewParameters, FindButtonStateMatchesHeldModifiersUnderTheMask) {
    std::vector<button_state_t> states(3);
    states[0].name = "plain";
    states[1].name = "option";
    states[1].modifier_set = 0x0C;
    states[2].name = "command";
    states[2].modifier_set = 0x80;
    struct Case {
        modifiers_t held, mask;
        const char* expected;
    };
    // 0x04 is only part of 0x0C but still finds option. Holding 0x80 under the mask 0x0C leaves 0,
    // which the first state satisfies. 0x8C asks for bits that no single state has together, so
    // the result is null.
    const Case cases[] = {{0, 0xFF, "plain"}, {0x0C, 0xFF, "option"}, {0x04, 0xFF, "option"},
                          {0x80, 0xFF, "command"}, {0x80, 0x0C, "plain"}, {0x8C, 0xFF, nullptr}};
    for (const Case& c : cases) {
        const button_state_t* found = find_button_state(states, c.held, c.mask);
        EXPECT_EQ(found ? found->name : "none", c.expected ? c.expected : "none") << c.held << "/" << c.mask;
    }
    EXPECT_EQ(default_button_state(states).name, "plain");
    try {
        // The list is empty, the one case where a search with a zero mask finds nothing.
        default_button_state({});
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "No default state specified for button");
    }
}

// Follows the order of precedence in button_hit: output cell, then bound action, then plain
// action, and nothing at all when the action is empty.
TEST(ViewParameters, ButtonHitWritesTheOutputCellOrReportsTheAction) {
    std::istringstream adam("sheet s { interface: out : 0; }");
    const std::unique_ptr<tolvo::sheet_t> sheet = parse_adam_sheet_quietly(adam);
    std::vector<std::pair<name_t, any_regular_t>> reported;
    // Records the calls in order, so the checks below can see both what was reported and what was
    // not.
    const eve_action_t act = [&](name_t action, const any_regular_t& value) { reported.emplace_back(action, value); };
    const dictionary_t contributing = dict({{"cell", any_regular_t(1.0)}});

    // bind and action are given too, which shows that a named output cell keeps the action from
    // being reported.
    button_hit(name_t("bound"), name_t("out"), name_t("ok"), *sheet, act, any_regular_t(3.0), contributing);
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(eve_testing::cellValue(*sheet, name_t("out")), any_regular_t(3.0));

    button_hit(name_t("bound"), name_t(), name_t("ok"), *sheet, act, any_regular_t(3.0), contributing);
    button_hit(name_t(), name_t(), name_t("cancel"), *sheet, act, any_regular_t(4.0), contributing);
    // An empty action must be passed over quietly, and leaves the count at two.
    button_hit(name_t(), name_t(), name_t("none"), *sheet, eve_action_t(), any_regular_t(4.0), contributing);
    // Stops the test on a wrong count, since the lines below index into the list.
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0].first, name_t("ok"));
    EXPECT_EQ(reported[0].second,
              any_regular_t(dict({{"value", any_regular_t(3.0)}, {"contributing", any_regular_t(contributing)}})));
    EXPECT_EQ(reported[1].first, name_t("cancel"));
    EXPECT_EQ(reported[1].second, any_regular_t(4.0));
}

// The view's own keys stand in for whatever a listed unit leaves out, and a wrong kind among them
// falls back to the built-in default.
TEST(ViewParameters, NumberUnitsTakeTheViewsOwnUnitAsDefaults) {
    std::vector<number_unit_t> units;
    read_number_units({}, units);
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0].format, "#");
    EXPECT_EQ(units[0].scale, std::make_pair(1.0, 0.0));

    // Needed because read_number_units appends; the unit from the first read would otherwise still
    // be in front.
    units.clear();
    const array_t list = arr({any_regular_t(dict({{"name", any_regular_t(std::string("cm"))}})),
                              any_regular_t(dict({{"scale", any_regular_t(arr({any_regular_t(2.54)}))}}))});
    // min_value is a string, so it is ignored, and the check further down still finds the lowest
    // double in the first unit.
    read_number_units(dict({{"format", any_regular_t(std::string("#.00"))},
                            {"min_value", any_regular_t(std::string("low"))},
                            {"units", any_regular_t(list)}}),
                      units);
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0].format, "#.00");
    EXPECT_EQ(units[1].format, "#.00");
    EXPECT_EQ(units[0].name, "cm");
    EXPECT_EQ(units[0].scale, std::make_pair(1.0, 0.0));
    // A scale of one element changes only the first half; the second keeps its 0.0.
    EXPECT_EQ(units[1].scale, std::make_pair(2.54, 0.0));
    EXPECT_EQ(units[0].min_value, -std::numeric_limits<double>::max());
    // The view's own unit is read before any list, so a bad scale throws even with no units key.
    EXPECT_THROW(read_number_units(dict({{"scale", any_regular_t(arr({any_regular_t(true)}))}}), units),
                 tolvo::bad_cast);

    // Characters after the first point are counted, so "#." gives 0 and "0.0.0" gives 3, its
    // second point included.
    const std::pair<const char*, unsigned> formats[] = {{"#", 0}, {"#.00", 2}, {"#.", 0}, {"", 0}, {"0.0.0", 3}};
    for (const auto& [format, places] : formats) EXPECT_EQ(decimal_places_of_format(format), places) << format;
}

// Covers the two sources of dark_rollover: a given dark_normal wins, and otherwise the rollover
// picture is taken.
TEST(ViewParameters, ImageSetsComplete) {
    auto text = [](const dictionary_t& set, const char* key) {
        std::string value;
        dictionary_get_std_string(set, name_t(key), value);
        return value;
    };
    const any_regular_t a(std::string("a")), b(std::string("b")), r(std::string("r"));
    // No rollover is given, so it copies "a", while dark_rollover follows the given dark_normal to
    // "b".
    dictionary_t set = dict({{"normal", a}, {"dark_normal", b}});
    EXPECT_TRUE(complete_image_set(set));
    EXPECT_EQ(text(set, "rollover"), "a");
    EXPECT_EQ(text(set, "dark_rollover"), "b");
    set = dict({{"normal", a}, {"rollover", r}});
    EXPECT_TRUE(complete_image_set(set));
    EXPECT_EQ(text(set, "dark_normal"), "a");
    EXPECT_EQ(text(set, "dark_rollover"), "r");
    // Without a normal picture there is nothing to fill from, so the call fails and adds no
    // entries.
    set = dict({{"rollover", r}});
    EXPECT_FALSE(complete_image_set(set));
    EXPECT_EQ(set.size(), 1u);

    dictionary_t read;
    EXPECT_FALSE(read_image_set({}, read));
    EXPECT_TRUE(read_image_set(dict({{"image", a}}), read));
    // From a single string, the value travels from normal to rollover and from there to
    // dark_rollover.
    EXPECT_EQ(text(read, "dark_rollover"), "a");
    dictionary_t unchanged;
    EXPECT_FALSE(read_image_set(dict({{"image", any_regular_t(dict({{"rollover", r}}))}}), unchanged));
}

TEST(ViewParameters, DictionaryMatchesAndDiffers) {
    const dictionary_t d = dict({{"a", any_regular_t(1.0)}, {"b", any_regular_t(2.0)}});
    struct Case {
        dictionary_t wanted;
        bool matches, differs;
    };
    // The fourth case wants only a key that is absent from d: neither a match nor a difference. In
    // the last case b is present with another value, so that is a difference even though c is
    // missing.
    const Case cases[] = {{{}, true, false},
                          {dict({{"a", any_regular_t(1.0)}}), true, false},
                          {dict({{"a", any_regular_t(3.0)}}), false, true},
                          {dict({{"c", any_regular_t(1.0)}}), false, false},
                          {dict({{"c", any_regular_t(1.0)}, {"b", any_regular_t(5.0)}}), false, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(dictionary_matches(c.wanted, d), c.matches);
        EXPECT_EQ(dictionary_differs(c.wanted, d), c.differs);
    }
}

// Takes both paths of the setter: first a value that already holds a string, then a number that
// has to be replaced.
TEST(ViewParameters, StringValuesAreAssignedOrReplaced) {
    any_regular_t value(std::string("old"));
    any_regular_set_std_string(value, "new");
    std::string out;
    EXPECT_TRUE(any_regular_get_std_string(value, out));
    EXPECT_EQ(out, "new");
    value = any_regular_t(1.0);
    any_regular_set_std_string(value, "text");
    EXPECT_TRUE(any_regular_get_std_string(value, out));
    EXPECT_EQ(out, "text");
    // A name is not taken for a string, though both are made from text.
    EXPECT_FALSE(any_regular_get_std_string(any_regular_t(name_t("n")), out));
}

}  // namespace
