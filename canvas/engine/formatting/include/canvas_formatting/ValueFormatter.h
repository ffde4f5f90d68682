#pragma once

#include "canvas_formatting/FormatStream.h"
#include "canvas_values/AnyRegularT.h"

#include <ostream>

namespace tolvo {
inline namespace version_1 {

// Writers of values in the literal syntax; each does nothing on a stream that
// is not good. With no format object on the stream they write bare values.
// A value that would not read back (nested deeper than the parser reads, of a
// kind the syntax has no literal for, or holding a name that begins with ".")
// is refused before any of it is written: the stream goes bad, and the error
// goes on when the stream asks for exceptions on the bad state.
void write_value(std::ostream& os, const any_regular_t& value);
void write_number(std::ostream& os, double value);
void write_bool(std::ostream& os, bool value);
void write_empty(std::ostream& os);
void write_string(std::ostream& os, const string_t& value);
void write_name(std::ostream& os, name_t value);
void write_array(std::ostream& os, const array_t& value);
void write_dictionary(std::ostream& os, const dictionary_t& value);

std::ostream& operator<<(std::ostream& os, const any_regular_t& value);
std::ostream& operator<<(std::ostream& os, const array_t& value);
std::ostream& operator<<(std::ostream& os, const dictionary_t& value);

}  // namespace version_1
}  // namespace tolvo
