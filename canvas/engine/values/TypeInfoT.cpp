/*
 * Defines the constant type records that type_info_of returns, and compares, orders and prints
 * such records. A record is identified by a std::type_info if it has one, otherwise by its name
 * and a null-ended list of parameter records. Comparison goes by this content, so two records at
 * different addresses can be equal. Equality, ordering and printing each descend into the
 * parameters recursively.
 */
#include "canvas_values/TypeInfoT.h"

#include "canvas_values/NameT.h"

#include <boost/core/demangle.hpp>

#include <cstring>

namespace tolvo {
inline namespace version_1 {

namespace {

using detail::no_type_parameters;

// These two records come first because the parameter lists below take their addresses. Neither has
// parameters itself, so the recursive walks end here.
constexpr type_info_t any_regular_record{nullptr, "any_regular_t:version_1:tolvo", no_type_parameters};
constexpr type_info_t name_record{nullptr, "name_t:version_1:tolvo", no_type_parameters};
// The closing null is required: the loops over parameters have no count and stop only there.
constexpr const type_info_t* array_parameters[] = {&any_regular_record, nullptr};
constexpr const type_info_t* dictionary_parameters[] = {&name_record, &any_regular_record, nullptr};

constexpr type_info_t empty_record{nullptr, "empty_t:version_1:tolvo", no_type_parameters};
constexpr type_info_t double_record{nullptr, "double", no_type_parameters};
constexpr type_info_t bool_record{nullptr, "bool", no_type_parameters};
constexpr type_info_t string_record{nullptr, "string_t:version_1:tolvo", no_type_parameters};
constexpr type_info_t array_record{nullptr, "vector:version_1:tolvo", array_parameters};
constexpr type_info_t dictionary_record{nullptr, "closed_hash_map:version_1:tolvo", dictionary_parameters};
constexpr type_info_t null_record{nullptr, "null_t:version_0:sparvel_external_interface:tamsel_canvas:tolvo",
                                  no_type_parameters};
constexpr type_info_t date_record{nullptr, "date_t:version_0:sparvel_external_interface:tamsel_canvas:tolvo",
                                  no_type_parameters};
constexpr type_info_t class_record{
    nullptr, "class_t:version_0:sparvel_external_interface:tamsel_canvas:tolvo", no_type_parameters};

// A null list is read as an empty one, so callers can dereference the result without a check.
const type_info_t* const* parameters_of(const type_info_t& t) noexcept {
    return t.parameters ? t.parameters : no_type_parameters;
}

bool same_parameters(const type_info_t& x, const type_info_t& y) noexcept {
    const type_info_t* const* a = parameters_of(x);
    const type_info_t* const* b = parameters_of(y);
    for (; *a && *b; ++a, ++b) {
        if (!(**a == **b)) return false;
    }
    // Both lists must end together; a list that is merely the beginning of the other is not equal
    // to it.
    return !*a && !*b;
}

// Lexicographic order: the first differing pair decides, and a list that is a prefix of the other
// comes first.
int compare_parameters(const type_info_t& x, const type_info_t& y) noexcept {
    const type_info_t* const* a = parameters_of(x);
    const type_info_t* const* b = parameters_of(y);
    for (; *a && *b; ++a, ++b) {
        if (**a < **b) return -1;
        if (**b < **a) return 1;
    }
    if (!*a && *b) return -1;
    if (*a && !*b) return 1;
    return 0;
}

}  // namespace

bool operator==(const type_info_t& x, const type_info_t& y) noexcept {
    if (&x == &y) return true;
    // When x has a std::type_info, names and parameters are ignored, and a record with one never
    // equals a record without. operator< makes the same split, so the two stay consistent.
    if (x.type_info) return y.type_info && *x.type_info == *y.type_info;
    if (y.type_info) return false;
    return std::strcmp(x.name, y.name) == 0 && same_parameters(x, y);
}

bool operator<(const type_info_t& x, const type_info_t& y) noexcept {
    // Records without a std::type_info sort before those with one.
    if (!x.type_info && y.type_info) return true;
    if (x.type_info && !y.type_info) return false;
    // The order given by before() is unspecified and may differ between runs, so it must not be
    // stored.
    if (x.type_info) return x.type_info->before(*y.type_info);
    const int by_name = compare_signed_text(x.name, y.name);
    if (by_name != 0) return by_name < 0;
    return compare_parameters(x, y) < 0;
}

// Named records print as the name followed by the parameters in angle brackets. The array record,
// for example, gives "vector:version_1:tolvo<any_regular_t:version_1:tolvo>"; without parameters
// the brackets are left out.
std::string readable_name(const type_info_t& t) {
    if (t.type_info) return boost::core::demangle(t.type_info->name());
    std::string result = t.name;
    const type_info_t* const* p = parameters_of(t);
    if (!*p) return result;
    result += '<';
    for (const type_info_t* const* first = p; *p; ++p) {
        if (p != first) result += ',';
        result += readable_name(**p);
    }
    result += '>';
    return result;
}

// Each specialization returns a constant with static storage, so the reference stays valid and
// comparing two results for the same type ends at the address check in operator==.
template <>
const type_info_t& type_info_of<empty_t>() noexcept {
    return empty_record;
}
template <>
const type_info_t& type_info_of<double>() noexcept {
    return double_record;
}
template <>
const type_info_t& type_info_of<bool>() noexcept {
    return bool_record;
}
template <>
const type_info_t& type_info_of<string_t>() noexcept {
    return string_record;
}
template <>
const type_info_t& type_info_of<name_t>() noexcept {
    return name_record;
}
template <>
const type_info_t& type_info_of<array_t>() noexcept {
    return array_record;
}
template <>
const type_info_t& type_info_of<dictionary_t>() noexcept {
    return dictionary_record;
}
template <>
const type_info_t& type_info_of<any_regular_t>() noexcept {
    return any_regular_record;
}
template <>
const type_info_t& type_info_of<null_t>() noexcept {
    return null_record;
}
template <>
const type_info_t& type_info_of<date_t>() noexcept {
    return date_record;
}
template <>
const type_info_t& type_info_of<class_t>() noexcept {
    return class_record;
}

}  // namespace version_1
}  // namespace tolvo
