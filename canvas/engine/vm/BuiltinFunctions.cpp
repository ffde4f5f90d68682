/*
 * Implements the functions that can be looked up by name, in two tables: one for those that take
 * an array of positional arguments, one for those that take a dictionary of named ones. The find
 * functions answer with a pointer to the table's entry, or null for an unknown name. Both tables
 * are local statics built on first use, and build_builtin_tables builds them ahead of any lookup.
 * The array functions reject an empty argument list through first_argument, with an error text of
 * their own.
 */
#include "BuiltinFunctions.h"

#include "StaticTable.h"
#include "canvas_values/DictionaryT.h"
#include "canvas_values/EngineErrors.h"
#include "canvas_values/Localization.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace tolvo {
inline namespace version_1 {

namespace {

// The result refers into the arguments array, so it must not outlive that array.
const any_regular_t& first_argument(const array_t& arguments, const char* parameter_error) {
    if (arguments.empty()) throw std::runtime_error(parameter_error);
    return arguments.front();
}

// Keyed by the name of each kind's record in the value library; kinds without
// a registered name (pointers, images, the toolkit's objects) find no row.
template <typename T>
std::pair<name_t, name_t> type_row(const char* shown) {
    return {name_t(type_info_of<T>().name), name_t(shown)};
}

const static_table<name_t>& type_names() {
    static const static_table<name_t> table({
        type_row<double>("number"),
        type_row<bool>("boolean"),
        type_row<empty_t>("empty"),
        type_row<string_t>("string"),
        type_row<array_t>("array"),
        type_row<dictionary_t>("dictionary"),
        type_row<name_t>("name"),
    });
    return table;
}

name_t type_key(const any_regular_t& x) {
    const type_info_t& type = x.type_info();
    if (type.type_info || !type.name) return name_t();
    return name_t(type.name);
}

any_regular_t type_of(const array_t& arguments) {
    const any_regular_t& x = first_argument(arguments, error_text::typeof_parameter_error);
    const name_t* found = type_names().find(type_key(x));
    return any_regular_t(found ? *found : name_t("unknown"));
}

// Only a strictly better element replaces the choice, so the first of equal
// elements wins and a NaN neither replaces nor is replaced.
template <bool (*better)(double, double)>
any_regular_t extreme(const array_t& arguments, const char* parameter_error) {
    first_argument(arguments, parameter_error);
    // A lone argument is returned as it stands, whatever its type; with two or more, each goes
    // through cast<double>().
    if (arguments.size() == 1) return arguments.front();
    const any_regular_t* choice = &arguments.front();
    double chosen = choice->cast<double>();
    // The walk meets the first element again, which changes nothing because no value is strictly
    // better than itself. For min of 3, 1, 1 the choice moves to the second element and stays
    // there.
    for (const any_regular_t& x : arguments) {
        const double value = x.cast<double>();
        if (better(value, chosen)) {
            choice = &x;
            chosen = value;
        }
    }
    return *choice;
}

bool smaller(double x, double y) { return x < y; }
bool larger(double x, double y) { return x > y; }

// Halves go away from zero; -0.2 becomes a negative zero.
any_regular_t round_half_away(const array_t& arguments) {
    const double x = first_argument(arguments, error_text::round_parameter_error).cast<double>();
    // 2.5 shifts to 3.0 and floor keeps 3; -2.4 shifts to -2.9 and ceil cuts it to -2. A NaN
    // passes through as NaN.
    const double shifted = x >= 0 ? x + 0.5 : x - 0.5;
    return any_regular_t(shifted >= 0 ? std::floor(shifted) : std::ceil(shifted));
}

any_regular_t localize_text(const array_t& arguments) {
    const string_t& text = first_argument(arguments, error_text::localize_parameter_error).cast<string_t>();
    if (!localization_installed()) return any_regular_t(text);
    return any_regular_t(localize(text.str()));
}

// A key that holds no number keeps its default.
any_regular_t scale(const dictionary_t& arguments) {
    auto number = [&arguments](const char* key, double fallback) {
        const auto found = arguments.find(name_t(key));
        double value = fallback;
        if (found != arguments.end()) found->second.cast(value);
        return value;
    };
    // With x = 4, m = 2.5 and b = 1 the result is 11; with x alone it is x itself.
    return any_regular_t(number("x", 0) * number("m", 1) + number("b", 0));
}

const static_table<array_builtin_t>& array_builtins() {
    // The lambdas supply the error text, since extreme takes two arguments and a table entry is
    // given only the array.
    static const static_table<array_builtin_t> table({
        {name_t("typeof"), &type_of},
        {name_t("min"),
         [](const array_t& a) { return extreme<smaller>(a, error_text::min_parameter_error); }},
        {name_t("max"), [](const array_t& a) { return extreme<larger>(a, error_text::max_parameter_error); }},
        {name_t("round"), &round_half_away},
        {name_t("localize"), &localize_text},
    });
    return table;
}

const static_table<dictionary_builtin_t>& dictionary_builtins() {
    static const static_table<dictionary_builtin_t> table({{name_t("scale"), &scale}});
    return table;
}

}  // namespace

const array_builtin_t* find_array_builtin(name_t name) { return array_builtins().find(name); }

const dictionary_builtin_t* find_dictionary_builtin(name_t name) { return dictionary_builtins().find(name); }

// A repeat call builds nothing, because each static is constructed once.
void build_builtin_tables() {
    array_builtins();
    dictionary_builtins();
}

}  // namespace version_1
}  // namespace tolvo
