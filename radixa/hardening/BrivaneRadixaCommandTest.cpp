// `brivane radixa` run as the program it is: it tells the binary form from the
// text by the file's first bytes, reports a damaged binary file as damaged and a
// file without Han records as such, and ends with a failure code in both cases.
#include "radixa/RadixaBinaryMagic.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/Utf8Path.h"
#include "support/WindowsProgram.h"
#include "testing/RadixaFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using radixa_testing::CPath;
using radixa_testing::parseText;
using testing_support::readFileBytes;
using testing_support::writeFileBytes;

using CommandRun = testing_support::WindowsProgramResult;

// Each case is a file written to a temporary folder and handed to the real program as a child
// process, so the checks see only its exit code and its output. The fixture first makes a sound
// binary database from a short text through RadixaMgr. The damaged files are then cut from those
// bytes, which keeps the part before the cut genuine. The program has to lie beside the test
// program.
std::filesystem::path brivane() { return testing_support::programBeside(L"brivane.exe"); }

// Runs `brivane radixa <file> <query>`.
CommandRun runRadixa(const std::filesystem::path& database, const std::wstring& query) {
    // The path is quoted because some case names contain spaces. The query is not, so it has to be
    // a single word.
    return testing_support::runWindowsProgram(brivane(), L"radixa \"" + database.wstring() + L"\" " + query,
                                              database.parent_path());
}

// A file the command is handed: its name and its bytes.
struct NamedFile {
    const wchar_t* name;
    std::string bytes;
};

bool says(const CommandRun& run, const char* text) { return run.output.find(text) != std::string::npos; }

// U+4E05 does not follow U+4E01, so the parser closes the first block there and the database holds
// two.
const char* const kText = "U+4E00\tkRSUnicode\t1.0\nU+4E00\tkTotalStrokes\t1\n"
                          "U+4E01\tkRSUnicode\t1.1\nU+4E01\tkTotalStrokes\t2\n"
                          "U+4E05\tkRSUnicode\t1.4\nU+4E05\tkTotalStrokes\t5\n";

class BrivaneRadixaCommand : public ::testing::Test {
protected:
    void SetUp() override {
        vintrel::RadixaMgr database;
        // A fatal failure in SetUp keeps the test body from running, so no case works with an
        // empty `binary`.
        ASSERT_EQ(parseText(database, folder.path(), kText), 0);
        // The second argument chooses the form: 1 writes the binary one, 0 the text dump.
        ASSERT_EQ(database.write(CPath(folder / L"good.rdx"), 1), 0);
        binary = readFileBytes(folder / L"good.rdx");
    }

    std::filesystem::path file(const wchar_t* name, const std::string& bytes) const {
        writeFileBytes(folder / name, bytes);
        return folder / name;
    }

    testing_support::TempDir folder{L"brivane-radixa"};
    const std::string text = kText;
    std::string binary;
};

TEST_F(BrivaneRadixaCommand, GoodTextAndBinaryAreReadAndAnswered) {
    const struct {
        const wchar_t* name;
        const std::string& bytes;
        const char* said;
    } cases[] = {
        {L"good.txt", text, "read the Han database text"},
        {L"good.rdx", binary, "read the binary Han database"},
        // Names the ANSI code page cannot spell reach the database too.
        {L"\u65E5\u672C \u00E9.txt", text, "read the Han database text"},
        {L"\u65E5\u672C \u00E9.rdx", binary, "read the binary Han database"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing_support::utf8(test.name));
        const CommandRun run = runRadixa(file(test.name, test.bytes), L"U+4E05");
        EXPECT_EQ(run.exitCode, 0u) << run.output;
        EXPECT_TRUE(says(run, test.said)) << run.output;
        // U+4E05 is in the second block, so this answer needs the reader to get past the first.
        EXPECT_TRUE(says(run, "total strokes: 5")) << run.output;
    }
}

TEST_F(BrivaneRadixaCommand, DamagedBinaryIsReportedAsDamagedAndNothingIsAnswered) {
    // The cuts all keep the whole magic, so the file still counts as binary and must not be tried
    // as text.
    const NamedFile cases[] = {
        {L"cut in a block.rdx", binary.substr(0, binary.size() - 3)},
        {L"cut after the magic.rdx", binary.substr(0, vintrel::kRadixaBinaryMagicSize + 2)},
        {L"only the magic.rdx", binary.substr(0, vintrel::kRadixaBinaryMagicSize)},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing_support::utf8(test.name));
        const CommandRun run = runRadixa(file(test.name, test.bytes), L"U+4E00");
        EXPECT_NE(run.exitCode, 0u) << run.output;
        EXPECT_TRUE(says(run, "damaged")) << run.output;
        // Both success messages begin with these words, so one search rules out either.
        EXPECT_FALSE(says(run, "read the")) << run.output;
        // U+4E00 is in the first block, while the first case loses only the last three bytes;
        // records read before the damage must not be answered from.
        EXPECT_FALSE(says(run, "total strokes")) << run.output;
    }
}

TEST_F(BrivaneRadixaCommand, FilesWithoutHanRecordsAreReportedAsSuch) {
    // The prose has a line that begins with a code point, yet no match text occurs in it, so the
    // parser starts no record. The bytes after the magic are given with their length, 7, because a
    // string built from the bare literal would end at its first zero.
    const NamedFile cases[] = {
        {L"program.exe", readFileBytes(brivane())},
        {L"empty.txt", ""},
        {L"prose.txt", "Not a Han database.\nU+4E00 is a code point, but this line names no property.\n"},
        {L"empty database.rdx", std::string(vintrel::kRadixaBinaryMagic, vintrel::kRadixaBinaryMagicSize) +
                                    std::string("\0\1\0\3\0\0\0", 7)},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing_support::utf8(test.name));
        const CommandRun run = runRadixa(file(test.name, test.bytes), L"U+4E00");
        EXPECT_NE(run.exitCode, 0u) << run.output;
        // RadixaTextParser::parse returns true for a readable text without any record, so its
        // success alone does not tell this case from a good file.
        EXPECT_TRUE(says(run, "no Han records")) << run.output;
        EXPECT_FALSE(says(run, "read the")) << run.output;
    }
}

TEST_F(BrivaneRadixaCommand, MissingFileCannotBeRead) {
    const CommandRun run = runRadixa(folder / L"missing.txt", L"U+4E00");
    EXPECT_NE(run.exitCode, 0u) << run.output;
    // The message is checked in two pieces, which leaves the temporary folder's path out of the
    // comparison.
    EXPECT_TRUE(says(run, "cannot read ")) << run.output;
    EXPECT_TRUE(says(run, "missing.txt: it does not exist")) << run.output;
}

}  // namespace
