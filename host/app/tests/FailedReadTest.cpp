// `brivane import` on documents whose Read fails: the module said it can read
// the document, or --force-read went on where it said it cannot, and its Read
// answered an error. The command fails with one line on standard error that
// names the file and the module's code, and the dump is printed all the same
// (or written whole where --out says).
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/WindowsProgram.h"
#include "testing/DirectoryEntries.h"
#include "tscompound/CompoundLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

class FailedRead : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(user); }

    testing_support::SeparatedProgramResult brivane(const std::wstring& arguments) const {
        auto result = testing_support::runWindowsProgramIn(testing_support::programBeside(L"brivane.exe"),
                                                           arguments, user, scratch.path());
        std::erase(result.out, '\r');
        std::erase(result.err, '\r');
        return result;
    }

    const TempDir scratch{L"brivane-failed-read"};
    const fs::path user = scratch / L"user's files";
};

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(FailedRead, FailsTheCommandNamingTheFileAndTheModulesCode) {
    // The demo's legacy document with its main stream one byte short: the
    // module can read it, as far as it looks before Read, but cannot open it.
    const auto sample = brivane(L"tsread --sample legacy");
    ASSERT_EQ(sample.exitCode, 0u) << sample.out << sample.err;
    std::string bytes = testing_support::readFileBytes(user / L"legacy" / L"sample.tsd");
    const size_t entry = compound_testing::directoryEntryAt(bytes, L"Tessarine");
    ASSERT_NE(entry, std::string::npos);
    uint32_t size = 0;
    std::memcpy(&size, bytes.data() + entry + tscompound::layout::kSizeAt, sizeof size);
    ASSERT_TRUE(compound_testing::setEntryWord(bytes, L"Tessarine", tscompound::layout::kSizeAt, size - 1));
    testing_support::writeFileBytes(user / L"short.tsd", bytes);
    testing_support::writeFileBytes(user / L"empty.q65", "");
    testing_support::writeFileBytes(user / L"notes.txt", "my notes\n");

    const struct {
        std::wstring arguments;
        std::string document;
        const char* canRead;
        const wchar_t* dumpFile;  // where --out puts the dump; standard output else
    } cases[] = {
        {L"import short.tsd", "short.tsd", "can-read: 1", nullptr},
        {L"import --out short.txt short.tsd", "short.tsd", "can-read: 1", L"short.txt"},
        {L"import --force-read empty.q65", "empty.q65", "can-read: 0", nullptr},
        {L"import --force-read notes.txt", "notes.txt", "can-read: 0", nullptr},
        {L"import --force-read --out notes.dump notes.txt", "notes.txt", "can-read: 0", L"notes.dump"},
    };
    for (const auto& c : cases) {
        const auto run = brivane(c.arguments);
        const std::string what = c.document + (c.dumpFile ? " into a file" : "");
        EXPECT_EQ(run.exitCode, 1u) << what << "\n" << run.out << run.err;
        // One line: the file, and the code the module answered.
        const std::string said =
            "brivane import: the module did not read " + c.document + ": its Read failed with error 10001";
        EXPECT_EQ(run.err.rfind(said, 0), 0u) << what << "\n" << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << what << "\n" << run.err;
        EXPECT_TRUE(run.err.ends_with("\n")) << what << "\n" << run.err;
        const std::string dump = c.dumpFile ? testing_support::readFileBytes(user / c.dumpFile) : run.out;
        if (c.dumpFile) {
            EXPECT_EQ(run.out, "") << what;
        }
        EXPECT_TRUE(contains(dump, "\n" + std::string(c.canRead) + "\n")) << what << "\n" << dump;
        EXPECT_TRUE(contains(dump, "\n! error-code 10001 (0)\nend: null after 0 elements\n")) << what << "\n"
                                                                                              << dump;
        EXPECT_TRUE(contains(dump, "\nmemory blocks live after unload: 0\n")) << what << "\n" << dump;
    }

    // The document as the demo wrote it reads.
    const auto sound = brivane(L"import legacy/sample.tsd");
    EXPECT_EQ(sound.exitCode, 0u) << sound.out << sound.err;
    EXPECT_EQ(sound.err, "");
}

}  // namespace
