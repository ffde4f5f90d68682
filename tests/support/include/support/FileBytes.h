#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A whole file as bytes: what tests write as fixtures and read back to judge.
std::string readFileBytes(const std::filesystem::path& path);
void writeFileBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace testing_support
