/*
 * Constructs byte strings from C text, a counted range or a std::string, with null read as empty,
 * and writes them to streams.
 */
#include "canvas_values/StringT.h"

#include <cstring>
#include <ostream>

namespace tolvo {
inline namespace version_1 {

string_t::string_t(const char* text) : string_t(text, text ? std::strlen(text) : 0) {}

string_t::string_t(const char* text, std::size_t length) {
    if (text) assign_range(text, text + length);
}

string_t::string_t(const std::string& text) : string_t(text.data(), text.size()) {}

std::ostream& operator<<(std::ostream& out, const string_t& s) {
    // An unformatted write by count: zero bytes inside the text are written too, and the stream's
    // width and fill have no effect.
    return out.write(s.c_str(), static_cast<std::streamsize>(s.size()));
}

}  // namespace version_1
}  // namespace tolvo
