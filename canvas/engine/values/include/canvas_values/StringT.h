/*
 * Adds conversions to and from standard strings to a block string of char, whose handle stays one
 * pointer wide.
 */
#pragma once

#include "canvas_values/BasicBlockString.h"

#include <iosfwd>
#include <string>

namespace tolvo {
inline namespace version_1 {

// A UTF-8 byte string in one storage block.
class string_t : public basic_block_string<char> {
public:
    using basic_block_string::basic_block_string;

    string_t() noexcept = default;
    string_t(const char* text);
    string_t(const char* text, std::size_t length);
    string_t(const std::string& text);

    operator std::string() const { return std::string(begin(), end()); }
    std::string str() const { return std::string(begin(), end()); }
};

// A data member or virtual function added here would make the handle larger and fail this check.
static_assert(sizeof(string_t) == sizeof(void*));

std::ostream& operator<<(std::ostream& out, const string_t& s);

}  // namespace version_1
}  // namespace tolvo
