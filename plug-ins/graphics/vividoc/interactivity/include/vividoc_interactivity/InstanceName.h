#pragma once

#include <string>
#include <string_view>

namespace vividoc {

// The movie's instance names are ASCII: each character outside 32 to 126
// becomes "_", a character outside the basic plane (a surrogate pair) one "_".
std::string AsciiInstanceName(std::u16string_view text);

}  // namespace vividoc
