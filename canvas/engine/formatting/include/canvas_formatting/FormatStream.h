#pragma once

#include "canvas_formatting/FormatBase.h"

#include <ostream>
#include <string>
#include <typeinfo>

namespace tolvo {
inline namespace version_1 {

// The stream's format object, or null. Each stream has one slot; installing
// replaces and deletes the previous object, and the stream deletes it when it
// is destroyed.
format_base* get_formatter(std::ios_base& os);
void install_formatter(std::ios_base& os, std::unique_ptr<format_base> format);

// Manipulators; each does nothing on a stream without a format object, except
// begin_format, which installs a new literal format.
std::ostream& begin_format(std::ostream& os);
std::ostream& end_format(std::ostream& os);
std::ostream& begin_sequence(std::ostream& os);
std::ostream& end_sequence(std::ostream& os);
std::ostream& end_bag(std::ostream& os);
std::ostream& end_atom(std::ostream& os);

// An atom's text or number: in the literal form when the stream has the
// literal format, bare otherwise.
std::ostream& write_atom_text(std::ostream& os, const std::string& text);
std::ostream& write_atom_number(std::ostream& os, double value);

struct begin_bag {
    explicit begin_bag(std::string d) : description(std::move(d)) {}
    std::string description;
};
std::ostream& operator<<(std::ostream& os, const begin_bag& manipulator);

struct begin_atom {
    explicit begin_atom(const std::type_info& t) : type(&t) {}
    const std::type_info* type;
};
std::ostream& operator<<(std::ostream& os, const begin_atom& manipulator);

}  // namespace version_1
}  // namespace tolvo
