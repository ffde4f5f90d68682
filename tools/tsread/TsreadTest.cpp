// tsread judged from outside: for generated documents of the canonical layout
// it must print the tables and records that olefile and the storage walker
// find in the same file.
#include "support/FileBytes.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"
#include "support/WindowsProgram.h"
#include "testing/ReaderTestFiles.h"
#include "testing/TsreadRun.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace {

using testing_support::programBeside;
using testing_support::projectSourceDir;
using testing_support::runWindowsProgram;
using testing_support::TempDir;
using tsread_testing::generate;
using tsread_testing::tsread;

using Tables = std::map<std::string, std::string>;  // TID -> "class C size S count N HEX"

// The walker's lines over the main stream olefile extracts.
Tables walked(const std::filesystem::path& document) {
    const auto result = reader_testing::walkMainStream(document);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    Tables tables;
    std::istringstream lines(result.output);
    std::string word, tid, rest;
    // The first word tells table lines from the rest. std::ws also skips line ends, so the loop
    // relies on each line having something after its first word; a lone word would swallow the
    // line below it.
    while (lines >> word && std::getline(lines >> std::ws, rest)) {
        if (word != "table") continue;
        tid = rest.substr(0, rest.find(' '));
        // For "table 0 class 24 size 2474" the rest is "0 class 24 size 2474": the TID is "0" and
        // the stored text starts at "class".
        tables[tid] = rest.substr(tid.size() + 1);
        // A table without record bytes may end in a blank; read() drops it as well, or equal
        // tables would compare unequal.
        if (tables[tid].back() == ' ') tables[tid].pop_back();
    }
    return tables;
}

// tsread's tables with their records joined into the walker's shape.
Tables read(const std::string& output) {
    Tables tables;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind, tid, rest;
        words >> kind >> tid;
        std::getline(words >> std::ws, rest);
        // The table line assigns and the records line appends, so a table's line has to come
        // before its records. "table 1 class 26 size 40 count 2" and "records 1 HEX" become "class
        // 26 size 40 count 2 HEX" under "1". The heading "tables 3" is a different word and is
        // passed over.
        if (kind == "table") tables[tid] = rest;
        if (kind == "records") tables[tid] += " " + rest;
    }
    for (auto& [tid, text] : tables)
        if (!text.empty() && text.back() == ' ') text.pop_back();
    return tables;
}

TEST(Tsread, TablesAndRecordsAgreeWithTheStorageWalker) {
    TempDir dir(L"tsread");
    const std::string example = testing_support::readFileBytes(std::filesystem::path(projectSourceDir()) /
                                                               "tools/tsfixture/examples/layout-7J.tsfx");
    std::string many = "layout 7J\ntable 24\nrecord fill=0x24\n";
    // Fourteen tables cycle through classes 25, 26 and 27 with 1, 38, 75 and so on up to 482
    // records. Each has its own fill byte, so records printed under the wrong table would show up
    // as a difference.
    for (int i = 0; i < 14; ++i)
        many += "table " + std::to_string(25 + i % 3) + "\nrecord count=" + std::to_string(1 + 37 * i) +
                " fill=" + std::to_string(i) + "\n";
    many += "table 13\nbytes \"" + std::string(5000, 'z') + "\"\n";
    for (const std::string& description : {example, many}) {
        const auto document = generate(dir, description);
        const Tables outside = walked(document);
        // Two empty maps would compare equal, so a walker that finds nothing must fail here.
        ASSERT_FALSE(outside.empty());
        EXPECT_EQ(read(tsread(dir, document, L"--records")), outside);
    }
}

TEST(Tsread, PrintsWhatTheGeneratorWasAskedToWrite) {
    TempDir dir(L"tsreadexample");
    const auto document = generate(dir, R"(
layout 7J
table 24
record
u32 0 0x04030201
table 26
record count=2 fill=0x11
u16 0 0x2222
table 13
bytes "Hello"
)");
    EXPECT_EQ(tsread(dir, document, L""), "format 0x8632\nroot 0\ntables 3\n"
                                          "table 0 class 24 size 2474 count 1\n"
                                          "table 1 class 26 size 40 count 2\n"
                                          "table 2 class 13 size 1 count 5\n");
    // One record of 40 bytes: the u16 0x2222, 34 bytes of the fill 0x11 (68 digits), and four last
    // bytes that hold 1 in the first record and 2 in the second, little-endian, instead of the
    // fill.
    const std::string story = "2222" + std::string(68, '1');
    EXPECT_EQ(tsread(dir, document, L"--records 1"), "format 0x8632\nroot 0\ntables 3\n"
                                                     "table 0 class 24 size 2474 count 1\n"
                                                     "table 1 class 26 size 40 count 2\n"
                                                     "table 2 class 13 size 1 count 5\n"
                                                     "records 1 " +
                                                         story + "01000000" + story + "02000000\n");
    EXPECT_NE(tsread(dir, document, L"--records 2").find("records 2 48656c6c6f\n"), std::string::npos);
}

TEST(Tsread, DocumentsThatCannotBeReadAreNamed) {
    TempDir dir(L"tsreadrefused");
    testing_support::writeFileBytes(dir / L"plain.tsd", "not a document");
    // The program is run directly because the tsread() helper expects exit code 0. The path is
    // quoted so that blanks in it do not split the argument.
    const auto result = runWindowsProgram(programBeside(L"tsread.exe"),
                                          L"\"" + (dir / L"plain.tsd").wstring() + L"\"", dir.path());
    EXPECT_EQ(result.exitCode, 1u);
    EXPECT_NE(result.output.find("version word 0xFFFF"), std::string::npos) << result.output;
}

}  // namespace
