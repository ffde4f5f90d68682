/*
 * Turns loosely typed parameter dictionaries into the typed state of buttons, number units, images
 * and text views. The plain readers go through find_value or get_typed and leave the caller's
 * variable untouched when the key is missing or holds another kind, so callers load their default
 * first. Modifiers and the elements of lists are cast directly instead, and a wrong kind there
 * throws bad_cast. The remaining functions pick button states, compare dictionaries and pass
 * values on to sheets and actions.
 */
#include "canvas_binding/eve/ViewParameters.h"

#include "canvas_values/BadCast.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace zeladameve {

namespace {

// Null means the key is absent; a key holding an empty value still gives a pointer. The pointer
// leads into the dictionary and must not outlive it or the removal of the entry.
const any_regular_t* find_value(const dictionary_t& parameters, name_t key) {
    auto found = parameters.find(key);
    return found == parameters.end() ? nullptr : &found->second;
}

// Writes out only when the kind matches exactly, with no conversion: a string "3" read as a double
// returns false and keeps the default.
template <typename T>
bool get_typed(const dictionary_t& parameters, name_t key, T& out) {
    const any_regular_t* value = find_value(parameters, key);
    if (!value || !value->is_type<T>()) return false;
    out = value->cast<T>();
    return true;
}

struct modifier_name_t {
    const char* name;
    modifiers_t bits;
};

// The combined names carry the bits of their parts joined by OR, for example optcmd is 0x0C | 0x80
// = 0x8C. A changed single value has to be carried into the combined entries as well.
constexpr modifier_name_t modifier_names[] = {
    {"option", 0x0C}, {"opt", 0x0C},     {"control", 0x30}, {"ctl", 0x30},        {"command", 0x80},
    {"cmd", 0x80},    {"optcmd", 0x8C},  {"optctl", 0x3C},  {"ctlcmd", 0xB0},     {"optctlcmd", 0xBC},
};

// Names must match an entry exactly; an unknown one throws and is not skipped.
modifiers_t modifier_bits(name_t name) {
    for (const modifier_name_t& entry : modifier_names)
        if (name == name_t(entry.name)) return entry.bits;
    throw std::invalid_argument("error");
}

double number_of(const any_regular_t& value) { return value.cast<double>(); }

// The unit comes in by value, already filled with the defaults, and is returned with only the
// given keys replaced.
number_unit_t read_number_unit(const dictionary_t& parameters, number_unit_t unit) {
    dictionary_get_std_string(parameters, name_t("name"), unit.name);
    dictionary_get_name(parameters, name_t("bind"), unit.bind);
    dictionary_get_std_string(parameters, name_t("format"), unit.format);
    dictionary_get_double(parameters, name_t("increment"), unit.increment);
    dictionary_get_double(parameters, name_t("min_value"), unit.min_value);
    dictionary_get_double(parameters, name_t("max_value"), unit.max_value);
    array_t scale;
    if (dictionary_get_array(parameters, name_t("scale"), scale)) {
        // Each half of the scale is replaced on its own, so [2.54] over the default (1, 0) gives
        // (2.54, 0). Elements after the second are ignored, while a non-number in the first two
        // throws.
        if (scale.size() > 0) unit.scale.first = number_of(scale[0]);
        if (scale.size() > 1) unit.scale.second = number_of(scale[1]);
    }
    return unit;
}

}  // namespace

bool dictionary_get_std_string(const dictionary_t& parameters, name_t key, std::string& out) {
    const any_regular_t* value = find_value(parameters, key);
    return value && any_regular_get_std_string(*value, out);
}

bool dictionary_get_name(const dictionary_t& parameters, name_t key, name_t& out) {
    return get_typed(parameters, key, out);
}

bool dictionary_get_value(const dictionary_t& parameters, name_t key, any_regular_t& out) {
    const any_regular_t* value = find_value(parameters, key);
    if (!value) return false;
    // Any kind is taken here, the empty value included, so a true result does not mean that out
    // holds something.
    out = *value;
    return true;
}

bool dictionary_get_array(const dictionary_t& parameters, name_t key, array_t& out) {
    return get_typed(parameters, key, out);
}

bool dictionary_get_double(const dictionary_t& parameters, name_t key, double& out) {
    return get_typed(parameters, key, out);
}

bool get_bool_parameter(const dictionary_t& parameters, name_t key, bool& out) { return get_typed(parameters, key, out); }

bool dictionary_get_int(const dictionary_t& parameters, name_t key, std::int32_t& out) {
    const any_regular_t* value = find_value(parameters, key);
    if (!value || !value->is_type<double>()) return false;
    out = number_to_int(*value);
    return true;
}

// Cuts the fraction toward zero and keeps the low 32 bits, so 4294967298.0, which is 2^32 + 2,
// becomes 2. A value that is not a number throws bad_cast, which is why dictionary_get_int checks
// the kind first.
std::int32_t number_to_int(const any_regular_t& value) {
    const double number = value.cast<double>();
    // Out of the 64-bit range the low bits say nothing; the conversion saturates.
    const double truncated = std::trunc(number);
    std::int64_t whole = 0;
    // NaN and values outside the 64-bit range are sorted out before the cast, because converting
    // them to an integer is undefined in C++. The upper literal rounds to 2^63 as a double, hence
    // >= and not >.
    if (std::isnan(truncated)) whole = 0;
    else if (truncated >= 9223372036854775807.0) whole = INT64_MAX;
    else if (truncated <= -9223372036854775808.0) whole = INT64_MIN;
    else whole = static_cast<std::int64_t>(truncated);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(whole)));
}

bool any_regular_get_std_string(const any_regular_t& value, std::string& out) {
    if (!value.is_type<tolvo::string_t>()) return false;
    return value.cast(out);
}

void any_regular_set_std_string(any_regular_t& value, const std::string& text) {
    // A value that already holds a string is assigned in place; one of another kind is replaced as
    // a whole.
    if (value.is_type<tolvo::string_t>()) value.assign(text.c_str());
    else value = any_regular_t(text);
}

// Accepts one name or an array of names, whose bits are joined: opt and ctl give 0x0C | 0x30 =
// 0x3C. An empty array gives 0, and any other kind fails in the cast to array_t.
modifiers_t modifier_set_from_value(const any_regular_t& value) {
    if (value.is_type<name_t>()) return modifier_bits(value.cast<name_t>());
    modifiers_t bits = 0;
    for (const any_regular_t& element : value.cast<array_t>()) bits |= modifier_bits(element.cast<name_t>());
    return bits;
}

button_state_t read_button_state(const dictionary_t& parameters, const button_state_t& defaults) {
    button_state_t state = defaults;
    dictionary_get_std_string(parameters, name_t("name"), state.name);
    // The result is ignored on purpose of the defaults: without an image key the set from defaults
    // stays as it is.
    read_image_set(parameters, state.image_set);
    dictionary_get_std_string(parameters, name_t("alt"), state.alternate_text);
    dictionary_get_name(parameters, name_t("bind"), state.bind);
    dictionary_get_name(parameters, name_t("bind_output"), state.bind_output);
    dictionary_get_name(parameters, name_t("action"), state.action);
    dictionary_get_value(parameters, name_t("value"), state.value);
    const any_regular_t* modifiers = find_value(parameters, name_t("modifiers"));
    // modifier_set is looked at only when modifiers is absent, so the two keys are not combined.
    if (!modifiers) modifiers = find_value(parameters, name_t("modifier_set"));
    // The bits are added to those of the defaults and cannot clear them: 0x80 with opt becomes
    // 0x8C.
    if (modifiers) state.modifier_set |= modifier_set_from_value(*modifiers);
    return state;
}

// Returns the first state that holds all the wanted bits, so the order of the list decides between
// several matches. A state may hold more bits than asked: 0x04 finds a state with 0x0C. With
// nothing wanted, the first state matches whatever its bits. The pointer leads into the vector.
const button_state_t* find_button_state(const std::vector<button_state_t>& states, modifiers_t modifiers,
                                        modifiers_t mask) {
    const modifiers_t wanted = modifiers & mask;
    for (const button_state_t& state : states)
        if ((state.modifier_set & wanted) == wanted) return &state;
    return nullptr;
}

const button_state_t& default_button_state(const std::vector<button_state_t>& states) {
    // A zero mask makes the search take the first state, so the exception below is thrown only for
    // an empty list.
    const button_state_t* state = find_button_state(states, 0, 0);
    if (!state) throw std::runtime_error("No default state specified for button");
    return *state;
}

void button_hit(name_t bind, name_t bind_output, name_t action, tolvo::sheet_t& sheet, const eve_action_t& act,
                const any_regular_t& value, const dictionary_t& contributing) {
    // The output cell comes first: once it is named, the value goes to the sheet and no action is
    // reported, even if bind and action are given.
    if (bind_output != name_t()) {
        sheet.set(bind_output, value);
        sheet.update();
        return;
    }
    if (!act) return;
    // A bound button reports a dictionary with the value and its contributing cells; an unbound
    // one reports the bare value. A receiver of the action has to expect both shapes.
    if (bind != name_t()) {
        dictionary_t reported;
        reported[name_t("value")] = value;
        reported[name_t("contributing")] = any_regular_t(contributing);
        act(action, any_regular_t(reported));
        return;
    }
    act(action, value);
}

// Appends to units without clearing them. The view's own keys form one unit, which is used alone
// when no units key is given and otherwise serves only as the default for each listed unit. An
// empty list therefore adds nothing.
void read_number_units(const dictionary_t& parameters, std::vector<number_unit_t>& units) {
    const number_unit_t own = read_number_unit(parameters, number_unit_t());
    const any_regular_t* listed = find_value(parameters, name_t("units"));
    if (!listed) {
        units.push_back(own);
        return;
    }
    // Units are appended as they are read, so when a later element is not a dictionary, those
    // before it are already in the vector as the exception leaves.
    for (const any_regular_t& element : listed->cast<array_t>())
        units.push_back(read_number_unit(element.cast<dictionary_t>(), own));
}

unsigned decimal_places_of_format(const std::string& format) {
    const std::size_t point = format.find('.');
    if (point == std::string::npos) return 0;
    // Counts every character after the first point, whether a digit or not: "0.0.0" has length 5
    // and its point at 1, giving 5 - 1 - 1 = 3.
    return static_cast<unsigned>(format.size() - point - 1);
}

// False means no usable image: either the key is absent, or its dictionary has no normal picture.
// In the second case image_set has already been replaced.
bool read_image_set(const dictionary_t& parameters, dictionary_t& image_set) {
    const any_regular_t* image = find_value(parameters, name_t("image"));
    if (!image) return false;
    if (image->is_type<dictionary_t>()) image_set = image->cast<dictionary_t>();
    else image_set[name_t("normal")] = *image;
    return complete_image_set(image_set);
}

bool complete_image_set(dictionary_t& image_set) {
    const name_t normal("normal"), rollover("rollover"), dark_normal("dark_normal"),
        dark_rollover("dark_rollover");
    auto text_of = [&image_set](name_t key) {
        // A missing or non-string entry gives an empty text, so a normal picture of another kind
        // leaves the filled-in entries as empty strings.
        std::string text;
        dictionary_get_std_string(image_set, key, text);
        return text;
    };
    if (!image_set.count(normal)) return false;
    // Noted before dark_normal is filled in below; asked afterwards, it would always be true and
    // dark_rollover could no longer fall back to rollover.
    const bool dark_given = image_set.count(dark_normal) != 0;
    // The order matters, as dark_rollover may read the rollover set here. Normal "a" and rollover
    // "r" end with dark_rollover "r"; normal "a" and dark_normal "b" end with "b".
    if (!image_set.count(rollover)) image_set[rollover] = any_regular_t(text_of(normal));
    if (!dark_given) image_set[dark_normal] = any_regular_t(text_of(normal));
    if (!image_set.count(dark_rollover))
        image_set[dark_rollover] = any_regular_t(text_of(dark_given ? dark_normal : rollover));
    return true;
}

std::vector<name_t> read_touch_list(const dictionary_t& parameters) {
    std::vector<name_t> touched;
    array_t listed;
    // A touch value that is not an array counts as no list, but an array with an element that is
    // not a name throws.
    if (!dictionary_get_array(parameters, name_t("touch"), listed)) return touched;
    for (const any_regular_t& element : listed) touched.push_back(element.cast<name_t>());
    return touched;
}

// True when each wanted entry is present with an equal value. Extra keys in dictionary do not
// matter, and an empty wanted matches anything.
bool dictionary_matches(const dictionary_t& wanted, const dictionary_t& dictionary) {
    for (const auto& [key, value] : wanted) {
        const any_regular_t* other = find_value(dictionary, key);
        if (!other || *other != value) return false;
    }
    return true;
}

// Not the opposite of dictionary_matches: a wanted key that the dictionary lacks is no difference
// here, so for such a key alone both return false.
bool dictionary_differs(const dictionary_t& wanted, const dictionary_t& dictionary) {
    for (const auto& [key, value] : wanted) {
        const any_regular_t* other = find_value(dictionary, key);
        if (other && *other != value) return true;
    }
    return false;
}

number_range_t read_number_range(const dictionary_t& parameters) {
    number_range_t range;
    dictionary_get_double(parameters, name_t("first"), range.first);
    dictionary_get_double(parameters, name_t("last"), range.last);
    // The count defaults to the width of the range, one interval per unit: 1 to 11 gives 10. It is
    // derived after both ends are read, and a given interval_count then replaces it, cut to a
    // whole number.
    range.interval_count = range.last - range.first;
    std::int32_t count = 0;
    if (dictionary_get_int(parameters, name_t("interval_count"), count)) range.interval_count = count;
    return range;
}

int read_text_alignment_string(const dictionary_t& parameters) {
    std::string alignment;
    dictionary_get_std_string(parameters, name_t("textAlignment"), alignment);
    if (alignment == "center") return 1;
    if (alignment == "right") return 2;
    return 0;
}

// Same results as the string reader, but under another key and for names only; a string "center"
// here is ignored and gives 0.
int read_text_alignment_name(const dictionary_t& parameters) {
    name_t alignment;
    dictionary_get_name(parameters, name_t("text_alignment"), alignment);
    if (alignment == name_t("center")) return 1;
    if (alignment == name_t("right")) return 2;
    return 0;
}

int read_text_truncation(const dictionary_t& parameters) {
    name_t truncation;
    dictionary_get_name(parameters, name_t("text_truncation"), truncation);
    if (truncation == name_t("none")) return 0;
    if (truncation == name_t("end")) return 1;
    if (truncation == name_t("path_ellipsis")) return 3;
    // An absent key, a value that is not a name and an unknown name all end here, so 2 is the
    // default and not 0.
    return 2;
}

void set_sheet_cell(tolvo::sheet_t& sheet, name_t name, const any_regular_t& value) {
    sheet.set(name, value);
    sheet.update();
}

void set_layout_cell(tolvo::basic_sheet_t& layout_sheet, name_t name, const any_regular_t& value) {
    // Only sets the cell, unlike set_sheet_cell, which also updates the sheet.
    layout_sheet.set(name, value);
}

}  // namespace zeladameve
