#include "canvas_formatting/ValueFormatter.h"

#include "canvas_values/EngineErrors.h"
#include "canvas_values/EngineLimits.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tolvo {
inline namespace version_1 {

namespace {

// Runs a writer when the stream is good. A failure marks the stream bad and
// goes on only when the stream asked for exceptions on the bad state.
template <typename Writer>
void guarded(std::ostream& os, Writer writer) {
    if (!os.good()) return;
    try {
        writer();
    } catch (...) {
        const bool rethrow = (os.exceptions() & std::ios_base::badbit) != 0;
        try {
            os.setstate(std::ios_base::badbit);
        } catch (...) {}
        if (rethrow) throw;
    }
}

// Integers in the 32-bit range are written as such; negative zero is not one,
// since its sign would be lost.
bool fits_int32(double value) {
    return value >= -2147483648.0 && value < 2147483648.0 && value == std::trunc(value) &&
           !(value == 0 && std::signbit(value));
}

// The seven kinds of the literal syntax.
bool has_literal(const any_regular_t& v) {
    return v.is_type<double>() || v.is_type<bool>() || v.is_type<empty_t>() || v.is_type<string_t>() ||
           v.is_type<name_t>() || v.is_type<array_t>() || v.is_type<dictionary_t>();
}

void refuse_operator_name(name_t name) {
    if (name.c_str()[0] == '.') throw std::invalid_argument(error_text::name_reads_as_operator);
}

// Refuses, before anything is written, a value that would not read back: one
// nested deeper than the parser reads, or holding a name the machine would
// take for an operator. Walks without recursion, however deep the value.
// `depth` counts the arrays and dictionaries around the value.
void check_writable(const any_regular_t& value, int depth) {
    std::vector<std::pair<const any_regular_t*, int>> pending{{&value, depth}};
    while (!pending.empty()) {
        const auto [v, around] = pending.back();
        pending.pop_back();
        if (v->is_type<name_t>()) refuse_operator_name(v->cast<name_t>());
        if (!has_literal(*v)) throw std::invalid_argument(error_text::value_without_literal);
        const bool is_container = v->is_type<array_t>() || v->is_type<dictionary_t>();
        if (is_container && around >= max_value_nesting)
            throw std::length_error(error_text::value_nested_too_deeply);
        if (v->is_type<array_t>()) {
            for (const any_regular_t& element : v->cast<array_t>())
                pending.emplace_back(&element, around + 1);
        } else if (v->is_type<dictionary_t>()) {
            for (const auto& entry : v->cast<dictionary_t>()) {
                refuse_operator_name(entry.first);
                pending.emplace_back(&entry.second, around + 1);
            }
        }
    }
}

// The writers below trust that check_writable passed on the outermost value.

void put_value(std::ostream& os, const any_regular_t& value);

void put_name(std::ostream& os, name_t value) {
    guarded(os, [&] {
        os << begin_atom(typeid(name_t));
        write_atom_text(os, value.c_str()) << end_atom;
    });
}

void put_array(std::ostream& os, const array_t& value) {
    guarded(os, [&] {
        os << begin_atom(typeid(array_t)) << begin_sequence;
        for (const any_regular_t& element : value) put_value(os, element);
        os << end_sequence << end_atom;
    });
}

// Entries go out sorted by key, whatever the table's order.
void put_dictionary(std::ostream& os, const dictionary_t& value) {
    guarded(os, [&] {
        std::vector<const dictionary_t::value_type*> entries;
        entries.reserve(value.size());
        for (const auto& entry : value) entries.push_back(&entry);
        std::sort(entries.begin(), entries.end(),
                  [](const auto* x, const auto* y) { return x->first < y->first; });

        os << begin_atom(typeid(dictionary_t)) << begin_bag("[0]");
        for (const auto* entry : entries) {
            os << begin_sequence;
            put_name(os, entry->first);
            put_value(os, entry->second);
            os << end_sequence;
        }
        os << end_bag << end_atom;
    });
}

void put_value(std::ostream& os, const any_regular_t& value) {
    guarded(os, [&] {
        os << begin_atom(typeid(any_regular_t));
        if (value.is_type<double>())
            write_number(os, value.cast<double>());
        else if (value.is_type<bool>())
            write_bool(os, value.cast<bool>());
        else if (value.is_type<empty_t>())
            write_empty(os);
        else if (value.is_type<string_t>())
            write_string(os, value.cast<string_t>());
        else if (value.is_type<name_t>())
            put_name(os, value.cast<name_t>());
        else if (value.is_type<array_t>())
            put_array(os, value.cast<array_t>());
        else if (value.is_type<dictionary_t>())
            put_dictionary(os, value.cast<dictionary_t>());
        os << end_atom;
    });
}

}  // namespace

void write_number(std::ostream& os, double value) {
    guarded(os, [&] {
        // Decimal digits whatever the stream's base flags and locale, which the
        // parser would not read.
        if (fits_int32(value)) {
            os << begin_atom(typeid(long));
            write_atom_text(os, std::to_string(static_cast<long>(value))) << end_atom;
            return;
        }
        os << begin_atom(typeid(double));
        write_atom_number(os, value) << end_atom;
    });
}

void write_bool(std::ostream& os, bool value) {
    guarded(os, [&] { os << begin_atom(typeid(bool)) << (value ? "true" : "false") << end_atom; });
}

void write_empty(std::ostream& os) {
    guarded(os, [&] { os << begin_atom(typeid(empty_t)) << "empty" << end_atom; });
}

void write_string(std::ostream& os, const string_t& value) {
    guarded(os, [&] {
        os << begin_atom(typeid(string_t));
        write_atom_text(os, value.str()) << end_atom;
    });
}

void write_name(std::ostream& os, name_t value) {
    guarded(os, [&] {
        refuse_operator_name(value);
        put_name(os, value);
    });
}

void write_array(std::ostream& os, const array_t& value) {
    guarded(os, [&] {
        for (const any_regular_t& element : value) check_writable(element, 1);
        put_array(os, value);
    });
}

void write_dictionary(std::ostream& os, const dictionary_t& value) {
    guarded(os, [&] {
        for (const auto& entry : value) {
            refuse_operator_name(entry.first);
            check_writable(entry.second, 1);
        }
        put_dictionary(os, value);
    });
}

void write_value(std::ostream& os, const any_regular_t& value) {
    guarded(os, [&] {
        check_writable(value, 0);
        put_value(os, value);
    });
}

std::ostream& operator<<(std::ostream& os, const any_regular_t& value) {
    write_value(os, value);
    return os;
}
std::ostream& operator<<(std::ostream& os, const array_t& value) {
    write_array(os, value);
    return os;
}
std::ostream& operator<<(std::ostream& os, const dictionary_t& value) {
    write_dictionary(os, value);
    return os;
}

}  // namespace version_1
}  // namespace tolvo
