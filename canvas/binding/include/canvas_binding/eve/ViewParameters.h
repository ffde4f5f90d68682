#pragma once

#include "canvas_basic_sheet/BasicSheetT.h"
#include "canvas_sheet/SheetT.h"
#include "canvas_values/AnyRegularT.h"
#include "canvas_values/DictionaryT.h"
#include "canvas_values/NameT.h"
#include "canvas_values/PolyKeyHandler.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace zeladameve {

using tolvo::any_regular_t;
using tolvo::array_t;
using tolvo::dictionary_t;
using tolvo::name_t;

// Typed reads of a view's parameters: a value of another type reads as absent.
bool dictionary_get_std_string(const dictionary_t& parameters, name_t key, std::string& out);
bool dictionary_get_name(const dictionary_t& parameters, name_t key, name_t& out);
bool dictionary_get_value(const dictionary_t& parameters, name_t key, any_regular_t& out);
bool dictionary_get_array(const dictionary_t& parameters, name_t key, array_t& out);
// Stores the value when the key holds a bool, and answers whether it did.
bool get_bool_parameter(const dictionary_t& parameters, name_t key, bool& out);
bool dictionary_get_double(const dictionary_t& parameters, name_t key, double& out);
// A number, truncated toward zero; anything else leaves out unchanged.
bool dictionary_get_int(const dictionary_t& parameters, name_t key, std::int32_t& out);
// The low 32 bits of the number, truncated toward zero; bad_cast for another kind.
std::int32_t number_to_int(const any_regular_t& value);
bool any_regular_get_std_string(const any_regular_t& value, std::string& out);
void any_regular_set_std_string(any_regular_t& value, const std::string& text);

using modifiers_t = tolvo::modifiers_t;

// From a modifier name or an array of them.
modifiers_t modifier_set_from_value(const any_regular_t& value);

struct button_state_t {
    using hit_function_t = std::function<void(const any_regular_t& value, const dictionary_t& contributing)>;

    std::string name;
    dictionary_t image_set;
    std::string alternate_text;
    modifiers_t modifier_set = 0;
    hit_function_t hit;
    name_t action;
    name_t bind;
    name_t bind_output;
    any_regular_t value;
    dictionary_t contributing;
};

button_state_t read_button_state(const dictionary_t& parameters, const button_state_t& defaults);
// The first state holding every held modifier the mask lets through; null when none.
const button_state_t* find_button_state(const std::vector<button_state_t>& states, modifiers_t modifiers,
                                        modifiers_t mask);
const button_state_t& default_button_state(const std::vector<button_state_t>& states);

using eve_action_t = std::function<void(name_t, const any_regular_t&)>;
// A button state's hit: writes the output cell when it has one, else reports
// the action.
void button_hit(name_t bind, name_t bind_output, name_t action, tolvo::sheet_t& sheet, const eve_action_t& act,
                const any_regular_t& value, const dictionary_t& contributing);

struct number_unit_t {
    std::string name;
    name_t bind;
    std::string format = "#";
    double increment = 1.0;
    std::pair<double, double> scale{1.0, 0.0};
    double min_value = -std::numeric_limits<double>::max();
    double max_value = std::numeric_limits<double>::max();
};

void read_number_units(const dictionary_t& parameters, std::vector<number_unit_t>& units);
unsigned decimal_places_of_format(const std::string& format);

bool read_image_set(const dictionary_t& parameters, dictionary_t& image_set);
bool complete_image_set(dictionary_t& image_set);

std::vector<name_t> read_touch_list(const dictionary_t& parameters);

bool dictionary_matches(const dictionary_t& wanted, const dictionary_t& dictionary);
bool dictionary_differs(const dictionary_t& wanted, const dictionary_t& dictionary);

// "first", "last" and "interval_count" (last minus first when absent).
struct number_range_t {
    double first = 0.0;
    double last = 0.0;
    double interval_count = 0.0;
};
number_range_t read_number_range(const dictionary_t& parameters);
// "textAlignment": "left", "center", "right" give 0, 1, 2; anything else 0.
int read_text_alignment_string(const dictionary_t& parameters);
// "text_alignment": left, center, right, default give 0, 1, 2, 0; anything else 0.
int read_text_alignment_name(const dictionary_t& parameters);
// "text_truncation": none, end_ellipsis, end, path_ellipsis give 0, 2, 1, 3; anything else 2.
int read_text_truncation(const dictionary_t& parameters);

void set_sheet_cell(tolvo::sheet_t& sheet, name_t name, const any_regular_t& value);
void set_layout_cell(tolvo::basic_sheet_t& layout_sheet, name_t name, const any_regular_t& value);

}  // namespace zeladameve
