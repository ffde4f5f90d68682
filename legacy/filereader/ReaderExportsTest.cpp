// The library as other modules bind it: the storage library by the ten
// ordinals the reader needs, and no name.
#include "support/HostTool.h"
#include "support/WindowsProgram.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

namespace {

using testing_support::hostPath;
using testing_support::programBeside;
using testing_support::runHostTool;

TEST(ReaderExports, StorageLibraryIsBoundByTenOrdinals) {
    const auto result = runHostTool("objdump -p " + hostPath(programBeside(L"TSFileReader.dll")));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const size_t section = result.output.find("DLL Name: BRKFS32CJK.dll");
    ASSERT_NE(section, std::string::npos) << result.output;
    // The text now starts at this library's name, and the blank line after its imports ends the
    // loop, so ordinals of other libraries stay out.
    std::istringstream lines(result.output.substr(section));
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);  // the column titles
    std::set<int> ordinals;
    const std::regex byOrdinal(R"(^\s*[0-9a-f]+\s+(\d+)\s+<none>\s*$)");
    while (std::getline(lines, line) && !line.empty()) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, byOrdinal)) << "bound by name: " << line;
        ordinals.insert(std::stoi(match[1]));
    }
    // Comparing whole sets fails on an additional ordinal as well as on a lost one.
    EXPECT_EQ(ordinals, (std::set<int>{3, 4, 9, 10, 11, 22, 36, 48, 49, 64}));
}

TEST(ReaderExports, ReaderAndUtilitiesAreExported) {
    const auto result = runHostTool("objdump -p " + hostPath(programBeside(L"TSFileReader.dll")));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The mangled names stop before their parameter types, so the search holds whatever the
    // signatures are.
    for (const char* name : {"GetTSFileReader", "_ZN7TSUtils16GetTSFileVersion", "_ZN7TSUtils13TestForCDFile",
                             "_ZN7TSUtils14CreateFileSpec", "mvCDOpen"})
        EXPECT_NE(result.output.find(name), std::string::npos) << name;
}

}  // namespace
