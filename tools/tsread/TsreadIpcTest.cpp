// tsread --ipc reads through the reader server and must print exactly what
// tsread prints in process.
#include "support/FileBytes.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"
#include "support/WindowsProgram.h"
#include "tsfixture/FixtureParser.h"
#include "tsfixture/FixtureWriter.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <string>

namespace {

using testing_support::programBeside;
using testing_support::runWindowsProgram;
using testing_support::TempDir;

// The path is quoted so that spaces in it do not split the argument. The options are appended
// unquoted, so one string can carry several.
testing_support::WindowsProgramResult tsread(const TempDir& dir, const std::filesystem::path& document,
                                             const std::wstring& options) {
    return runWindowsProgram(programBeside(L"tsread.exe"), L"\"" + document.wstring() + L"\" " + options,
                             dir.path());
}

std::string example(const char* name) {
    return testing_support::readFileBytes(std::filesystem::path(testing_support::projectSourceDir()) /
                                          "tools/tsfixture/examples" / name);
}

// Over ten tables, one of them more than 64 KB of records, and a stream of more than 64 KB.
std::string manyTables() {
    // Twelve tables follow the first, cycling through 25, 26 and 27 with 1 to 2190 records. At i =
    // 10, table 26 gets 1991 records; at the 40 bytes each that the recovery test lists, that is
    // 79640 bytes.
    std::string description = "layout 7J\ntable 24\nrecord fill=0x24\n";
    for (int i = 0; i < 12; ++i)
        description += "table " + std::to_string(25 + i % 3) +
                       "\nrecord count=" + std::to_string(1 + 199 * i) + " fill=" + std::to_string(i) + "\n";
    std::string stream(70000, 'a');
    // Runs a, h, o, v, c and so on, repeating every 26 bytes. As 65536 is no multiple of 26, a
    // piece wrongly repeated from the start after 64 KB would not match.
    for (size_t at = 0; at < stream.size(); ++at) stream[at] = static_cast<char>('a' + at * 7 % 26);
    return description + "table 13\nbytes \"" + stream + "\"\n";
}

TEST(TsreadIpc, PrintsWhatTsreadPrintsInProcess) {
    TempDir dir(L"tsreadipc");
    const auto document = dir / L"document.tsd";
    // Each description overwrites the same document, so the last one is what remains after the
    // loop.
    for (const std::string& description :
         {manyTables(), example("layout-7J.tsfx"), example("layout-6E.tsfx")}) {
        CoInitialize(nullptr);
        tsfixture::writeFixture(tsfixture::parseFixture(description), document);
        CoUninitialize();
        for (const wchar_t* options : {L"", L"--records"}) {
            const auto inProcess = tsread(dir, document, options);
            const auto inServer = tsread(dir, document, std::wstring(L"--ipc ") + options);
            EXPECT_EQ(inProcess.exitCode, 0u) << inProcess.output;
            EXPECT_EQ(inServer.exitCode, 0u) << inServer.output;
            EXPECT_EQ(inServer.output, inProcess.output);
            // Equal outputs would also pass if both were empty; the size check rules that out.
            EXPECT_GT(inServer.output.size(), 50u);
        }
    }
    // Reads the layout-6E document left by the loop, with --ipc after the other option this time.
    // The leading line break in the search makes the match start a line.
    const auto tables = tsread(dir, document, L"--records 1 --ipc");
    EXPECT_NE(tables.output.find("\nrecords 1 "), std::string::npos) << tables.output;
}

// A refusal must look the same both ways, so the server run's message is compared with the
// in-process one rather than with a fixed text.
TEST(TsreadIpc, AFileThatIsNoDocumentIsRefusedAsInProcess) {
    TempDir dir(L"tsreadipcrefused");
    testing_support::writeFileBytes(dir / L"plain.tsd", "not a document");
    const auto inServer = tsread(dir, dir / L"plain.tsd", L"--ipc");
    EXPECT_EQ(inServer.exitCode, 1u);
    EXPECT_EQ(inServer.output, tsread(dir, dir / L"plain.tsd", L"").output);
}

}  // namespace
