/*
 * Copies the path's char8_t text byte by byte, because u8string does not return a std::string in
 * C++20.
 */
#include "support/Utf8Path.h"

namespace testing_support {

std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace testing_support
