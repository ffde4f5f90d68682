#pragma once

#include "support/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tsread_testing {

// Writes the document a tsfixture description asks for as document.tsd in the folder.
std::filesystem::path generate(const testing_support::TempDir& dir, const std::string& description);

// tsread's output for the document with the options; a failing exit fails the test.
std::string tsread(const testing_support::TempDir& dir, const std::filesystem::path& document,
                   const std::wstring& options);

// The lines of tsread's output that start with `word` and a space.
std::vector<std::string> linesOf(const std::string& text, const std::string& word);

}  // namespace tsread_testing
