/*
 * Gives the tsread tests their two steps and a filter: a description becomes a document on disk,
 * tsread.exe runs over it, and the printed text is picked apart by the first word of its lines.
 */
#include "testing/TsreadRun.h"

#include "support/WindowsProgram.h"
#include "testing/ReaderTestFiles.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <sstream>

namespace tsread_testing {

std::filesystem::path generate(const testing_support::TempDir& dir, const std::string& description) {
    CoInitialize(nullptr);
    const auto path = reader_testing::writeDocument(dir, L"document.tsd", description);
    CoUninitialize();
    return path;
}

std::string tsread(const testing_support::TempDir& dir, const std::filesystem::path& document,
                   const std::wstring& options) {
    const auto result =
        testing_support::runWindowsProgram(testing_support::programBeside(L"tsread.exe"),
                                           L"\"" + document.wstring() + L"\" " + options, dir.path());
    // EXPECT lets the function go on and return the output, so callers must cope with text from a
    // failed run.
    EXPECT_EQ(result.exitCode, 0u) << result.output;
    return result.output;
}

std::vector<std::string> linesOf(const std::string& text, const std::string& word) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // The match counts only at position 0, and the blank keeps "table" from also taking "tables
    // 3".
    for (std::string line; std::getline(in, line);)
        if (line.rfind(word + " ", 0) == 0) lines.push_back(line);
    return lines;
}

}  // namespace tsread_testing
