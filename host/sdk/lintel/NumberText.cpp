/*
 * Formats a double with std::to_chars, independent of locale; the longest result has 24
 * characters.
 */
#include "NumberText.h"

#include <charconv>

namespace lintel {

std::string shortestReal(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace lintel
