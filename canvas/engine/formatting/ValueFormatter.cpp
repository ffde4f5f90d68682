#include "canvas_formatting/ValueFormatter.h"

#include <algorithm>
#include <cmath>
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

bool fits_int32(double value) {
    return value >= -2147483648.0 && value < 2147483648.0 && value == std::trunc(value);
}

}  // namespace

void write_number(std::ostream& os, double value) {
    guarded(os, [&] {
        if (fits_int32(value)) {
            os << begin_atom(typeid(long)) << static_cast<long>(value) << end_atom;
            return;
        }
        os << begin_atom(typeid(double)) << value << end_atom;
    });
}

void write_bool(std::ostream& os, bool value) {
    guarded(os, [&] { os << begin_atom(typeid(bool)) << (value ? "true" : "false") << end_atom; });
}

void write_empty(std::ostream& os) {
    guarded(os, [&] { os << begin_atom(typeid(empty_t)) << "empty" << end_atom; });
}

void write_string(std::ostream& os, const string_t& value) {
    guarded(os, [&] { os << begin_atom(typeid(string_t)) << value << end_atom; });
}

void write_name(std::ostream& os, name_t value) {
    guarded(os, [&] { os << begin_atom(typeid(name_t)) << value.c_str() << end_atom; });
}

void write_array(std::ostream& os, const array_t& value) {
    guarded(os, [&] {
        os << begin_atom(typeid(array_t)) << begin_sequence;
        for (const any_regular_t& element : value) write_value(os, element);
        os << end_sequence << end_atom;
    });
}

// Entries go out sorted by key, whatever the table's order.
void write_dictionary(std::ostream& os, const dictionary_t& value) {
    guarded(os, [&] {
        std::vector<const dictionary_t::value_type*> entries;
        entries.reserve(value.size());
        for (const auto& entry : value) entries.push_back(&entry);
        std::sort(entries.begin(), entries.end(),
                  [](const auto* x, const auto* y) { return x->first < y->first; });

        os << begin_atom(typeid(dictionary_t)) << begin_bag("[0]");
        for (const auto* entry : entries) {
            os << begin_sequence;
            write_name(os, entry->first);
            write_value(os, entry->second);
            os << end_sequence;
        }
        os << end_bag << end_atom;
    });
}

// Kinds other than the seven of the literal syntax write nothing.
void write_value(std::ostream& os, const any_regular_t& value) {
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
            write_name(os, value.cast<name_t>());
        else if (value.is_type<array_t>())
            write_array(os, value.cast<array_t>());
        else if (value.is_type<dictionary_t>())
            write_dictionary(os, value.cast<dictionary_t>());
        os << end_atom;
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
