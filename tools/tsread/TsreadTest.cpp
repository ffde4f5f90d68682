// tsread judged from outside: for generated documents of the canonical layout
// it must print the tables and records that olefile and the storage walker
// find in the same file.
#include "support/FileBytes.h"
#include "support/Python.h"
#include "support/ShellQuote.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"
#include "support/WindowsProgram.h"
#include "tsfixture/FixtureParser.h"
#include "tsfixture/FixtureWriter.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <map>
#include <sstream>
#include <string>

namespace {

using testing_support::hostPath;
using testing_support::programBeside;
using testing_support::projectSourceDir;
using testing_support::runPython;
using testing_support::runWindowsProgram;
using testing_support::shellQuoted;
using testing_support::TempDir;

using Tables = std::map<std::string, std::string>;  // TID -> "class C size S count N HEX"

// The walker's lines over the main stream olefile extracts.
Tables walked(const std::filesystem::path& document) {
    const auto result = runPython(
        R"(
import subprocess, sys, tempfile, olefile
data = olefile.OleFileIO(sys.argv[1]).openstream("Tessarine").read()
with tempfile.NamedTemporaryFile(suffix=".tsf") as stream:
    stream.write(data)
    stream.flush()
    sys.exit(subprocess.run([sys.executable, sys.argv[2], stream.name]).returncode)
)",
        {hostPath(document), shellQuoted(projectSourceDir() + "/tools/storage-walk/storage_walk.py")});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    Tables tables;
    std::istringstream lines(result.output);
    std::string word, tid, rest;
    while (lines >> word && std::getline(lines >> std::ws, rest)) {
        if (word != "table") continue;
        tid = rest.substr(0, rest.find(' '));
        tables[tid] = rest.substr(tid.size() + 1);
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
        if (kind == "table") tables[tid] = rest;
        if (kind == "records") tables[tid] += " " + rest;
    }
    for (auto& [tid, text] : tables)
        if (!text.empty() && text.back() == ' ') text.pop_back();
    return tables;
}

std::string tsread(const TempDir& dir, const std::filesystem::path& document, const std::wstring& options) {
    const auto result = runWindowsProgram(programBeside(L"tsread.exe"),
                                          L"\"" + document.wstring() + L"\" " + options, dir.path());
    EXPECT_EQ(result.exitCode, 0u) << result.output;
    return result.output;
}

std::filesystem::path generate(const TempDir& dir, const std::string& description) {
    CoInitialize(nullptr);
    const auto path = dir / L"document.tsd";
    tsfixture::writeFixture(tsfixture::parseFixture(description), path);
    CoUninitialize();
    return path;
}

TEST(Tsread, TablesAndRecordsAgreeWithTheStorageWalker) {
    TempDir dir(L"tsread");
    const std::string example = testing_support::readFileBytes(std::filesystem::path(projectSourceDir()) /
                                                               "tools/tsfixture/examples/layout-7J.tsfx");
    std::string many = "layout 7J\ntable 24\nrecord fill=0x24\n";
    for (int i = 0; i < 14; ++i)
        many += "table " + std::to_string(25 + i % 3) + "\nrecord count=" + std::to_string(1 + 37 * i) +
                " fill=" + std::to_string(i) + "\n";
    many += "table 13\nbytes \"" + std::string(5000, 'z') + "\"\n";
    for (const std::string& description : {example, many}) {
        const auto document = generate(dir, description);
        const Tables outside = walked(document);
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
    const auto result = runWindowsProgram(programBeside(L"tsread.exe"),
                                          L"\"" + (dir / L"plain.tsd").wstring() + L"\"", dir.path());
    EXPECT_EQ(result.exitCode, 1u);
    EXPECT_NE(result.output.find("version word 0xFFFF"), std::string::npos) << result.output;
}

}  // namespace
