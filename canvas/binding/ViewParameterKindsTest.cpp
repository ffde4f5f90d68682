/*
 * Puts one value of each listed kind under one key at a time and checks what the parameter readers
 * make of it. For each pair, readAll runs the readers and the adapter base over the one-entry
 * dictionary and gathers the results in a Reading. outcome compares that with the Reading of an
 * empty dictionary and boils it down to one letter, and the test joins the letters of a key into a
 * string to compare with its table row.
 */
#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_binding/eve/FactoryToken.h"
#include "canvas_binding/eve/ViewParameters.h"
#include "canvas_values/BadCast.h"
#include "testing/ParameterDictionaries.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

using namespace zeladameve;

using eve_testing::arr;
using eve_testing::dict;

namespace {

// Everything the readers make of one parameter dictionary.
struct Reading {
    button_state_t state;
    std::vector<number_unit_t> units;
    dictionary_t image_set;
    // Keeps the answer of read_image_set itself, so an image key holding an empty value still
    // differs from no image key.
    bool image_given = false;
    std::vector<name_t> touched;
    number_range_t range;
    int alignment_string = 0;
    int alignment_name = 0;
    int truncation = 0;
    bool grow = false;
    // The adapter base's own reads; the identifier only when it is not a fresh GUID.
    std::wstring name, alternate_text, fixed_identifier, label_text;
    bool wants_focus = true, set_as_focused = false, has_image = false;
    any_regular_t image;
};

// Ties references to the members, so the result must be used while the state it was made from
// still lives, as in the comparison below.
auto fields(const button_state_t& s) {
    return std::tie(s.name, s.image_set, s.alternate_text, s.modifier_set, s.action, s.bind, s.bind_output, s.value,
                    s.contributing);
}

auto fields(const number_unit_t& u) {
    return std::tie(u.name, u.bind, u.format, u.increment, u.scale, u.min_value, u.max_value);
}

bool operator==(const Reading& a, const Reading& b) {
    // The sizes are compared first because the loop below indexes both lists by the length of the
    // first.
    if (fields(a.state) != fields(b.state) || a.units.size() != b.units.size()) return false;
    for (std::size_t i = 0; i != a.units.size(); ++i)
        if (fields(a.units[i]) != fields(b.units[i])) return false;
    return std::tie(a.image_set, a.image_given, a.touched, a.range.first, a.range.last, a.range.interval_count,
                    a.alignment_string, a.alignment_name, a.truncation, a.grow, a.name, a.alternate_text,
                    a.fixed_identifier, a.label_text, a.wants_focus, a.set_as_focused, a.has_image, a.image) ==
           std::tie(b.image_set, b.image_given, b.touched, b.range.first, b.range.last, b.range.interval_count,
                    b.alignment_string, b.alignment_name, b.truncation, b.grow, b.name, b.alternate_text,
                    b.fixed_identifier, b.label_text, b.wants_focus, b.set_as_focused, b.has_image, b.image);
}

// An exception from any reader leaves this function at once, so one failing reader decides the
// outcome for the whole dictionary.
Reading readAll(const dictionary_t& parameters) {
    Reading r;
    r.state = read_button_state(parameters, {});
    read_number_units(parameters, r.units);
    r.image_given = read_image_set(parameters, r.image_set);
    r.touched = read_touch_list(parameters);
    r.range = read_number_range(parameters);
    r.alignment_string = read_text_alignment_string(parameters);
    r.alignment_name = read_text_alignment_name(parameters);
    r.truncation = read_text_truncation(parameters);
    get_bool_parameter(parameters, name_t("grow"), r.grow);
    // Two adapters are built from the same dictionary to tell a given identifier from a generated
    // one: a given one is the same in both, a generated one differs. Without this, a fresh GUID
    // would make two equal dictionaries compare as different.
    const UI_EveNodeAdapterBase base(FactoryToken{}, parameters), again(FactoryToken{}, parameters);
    r.name = base.name;
    r.alternate_text = base.alternate_text;
    if (base.identifier == again.identifier) r.fixed_identifier = base.identifier;
    r.label_text = base.label_text;
    r.wants_focus = base.wants_focus;
    r.set_as_focused = base.set_as_focused;
    r.has_image = base.has_image;
    r.image = base.image;
    return r;
}

// D: every reader answers its default; T: some reader takes the value;
// B: bad_cast; I: invalid_argument "error"; ?: anything else.
char outcome(const dictionary_t& parameters) {
    try {
        // The baseline is the reading of an empty dictionary, so D also covers a value that equals
        // the default, such as true under wants_focus.
        return readAll(parameters) == readAll({}) ? 'D' : 'T';
    } catch (const tolvo::bad_cast&) {
        return 'B';
    } catch (const std::invalid_argument& error) {
        // The text is checked too, so an invalid_argument raised elsewhere with another message
        // shows up as ? and not as I.
        return std::string(error.what()) == "error" ? 'I' : '?';
    } catch (...) {
        return '?';
    }
}

any_regular_t nameValue(const char* text) { return any_regular_t(name_t(text)); }

// The columns of the table below, in order.
const std::vector<std::pair<const char*, any_regular_t>>& valueKinds() {
    static const std::vector<std::pair<const char*, any_regular_t>> kinds = {
        {"empty", any_regular_t()},
        {"true", any_regular_t(true)},
        {"false", any_regular_t(false)},
        {"number", any_regular_t(2.9)},
        {"string", any_regular_t(std::string("center"))},
        {"name", nameValue("center")},
        {"array of names", any_regular_t(arr({nameValue("opt")}))},
        {"array of numbers", any_regular_t(arr({any_regular_t(2.0)}))},
        {"array of dictionaries", any_regular_t(arr({any_regular_t(dict({{"format", any_regular_t(std::string("#.0"))}}))}))},
        {"dictionary", any_regular_t(dict({{"normal", any_regular_t(std::string("a"))}}))},
    };
    return kinds;
}

TEST(ViewParameterKinds, EveryKeyHoldingEveryKindReadsAsItsDefaultOrFailsOnlyWhereStated) {
    // Columns: empty, true, false, number, string, name, [names], [numbers], [dictionaries], dictionary.
    const std::pair<const char*, const char*> table[] = {
        {"name", "DDDDTDDDDD"},          {"alt", "DDDDTDDDDD"},           {"identifier", "DDDDTDDDDD"},
        {"label", "DDDDTDDDDD"},         {"format", "DDDDTDDDDD"},        {"textAlignment", "DDDDTDDDDD"},
        {"bind", "DDDDDTDDDD"},          {"bind_output", "DDDDDTDDDD"},   {"action", "DDDDDTDDDD"},
        {"text_alignment", "DDDDDTDDDD"},
        // A name outside the truncation list reads as the default.
        {"text_truncation", "DDDDDDDDDD"},
        {"value", "DTTTTTTTTT"},
        {"modifiers", "BBBBBITBBB"},     {"modifier_set", "BBBBBITBBB"},
        // Any value that is not a dictionary becomes the normal picture.
        {"image", "TTTTTTTTTT"},
        {"units", "BBBBBBBBTB"},         {"touch", "DDDDDDTBBD"},         {"scale", "DDDDDDBTBD"},
        {"increment", "DDDTDDDDDD"},     {"min_value", "DDDTDDDDDD"},     {"max_value", "DDDTDDDDDD"},
        {"first", "DDDTDDDDDD"},         {"last", "DDDTDDDDDD"},          {"interval_count", "DDDTDDDDDD"},
        {"grow", "DTDDDDDDDD"},          {"setAsFocused", "DTDDDDDDDD"},  {"wants_focus", "DDTDDDDDDD"},
        {"unknown_key", "DDDDDDDDDD"},
    };
    for (const auto& [key, expected] : table) {
        std::string outcomes;
        // Letters are appended in the order of valueKinds, so a new kind needs a letter at the
        // same position in each row. For grow, only the second value, true, departs from the
        // default, which gives DTDDDDDDDD.
        for (const auto& [kind, value] : valueKinds()) outcomes += outcome(dict({{key, value}}));
        EXPECT_EQ(outcomes, expected) << "key " << key;
    }
}

}  // namespace
