#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A path as UTF-8 bytes in a std::string: how the libraries under test take file names.
std::string utf8(const std::filesystem::path& path);

}  // namespace testing_support
