// `brivane prefs`: script requests from the command line, its workspace kept
// between processes.
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/Utf8Path.h"
#include "support/WindowsProgram.h"

#include <gtest/gtest.h>

#include <string>

namespace {

testing_support::WindowsProgramResult brivanePrefs(const testing_support::TempDir& folder,
                                                   const std::wstring& arguments) {
    auto result = testing_support::runWindowsProgram(
        testing_support::programBeside(L"brivane.exe"),
        L"prefs --workspace \"" + (folder.path() / L"ws.bws").wstring() + L"\" " + arguments, folder.path());
    // The console ends lines with CR LF; the checks read whole lines.
    std::erase(result.output, '\r');
    return result;
}

TEST(BrivanePrefs, AWrittenValueReadsBackInANewProcess) {
    const testing_support::TempDir folder(L"brivane-prefs");
    // A file of the user's beside the workspace, under a name a save might pick for its copy.
    testing_support::writeFileBytes(folder / L"ws.bws.saving", "mine");
    const auto written = brivanePrefs(folder, L"pver=144 ftwh=800,600");
    ASSERT_EQ(written.exitCode, 0u) << written.output;
    EXPECT_NE(written.output.find("pver=144\n"), std::string::npos) << written.output;
    EXPECT_NE(written.output.find("ftwh=800,600\n"), std::string::npos) << written.output;
    const auto read = brivanePrefs(folder, L"pver");
    ASSERT_EQ(read.exitCode, 0u) << read.output;
    EXPECT_NE(read.output.find("pver=144\n"), std::string::npos) << read.output;

    // 71 is a well-formed number, so this fails when the value is set and exits with 1, unlike
    // pver=abc in the next test, which exits with 2.
    const auto refused = brivanePrefs(folder, L"pver=71");
    EXPECT_EQ(refused.exitCode, 1u);
    EXPECT_NE(refused.output.find("pver: refused, error 0x770D"), std::string::npos) << refused.output;
    const auto undeclared = brivanePrefs(folder, L"--format PackagedYRF psrc");
    EXPECT_EQ(undeclared.exitCode, 1u);
    EXPECT_NE(undeclared.output.find("psrc: error 0x7710"), std::string::npos) << undeclared.output;
    // With no property named, the whole set is printed. The 144 written above went to the default
    // set, so 72 here shows that the two formats do not share values.
    const auto all = brivanePrefs(folder, L"--format PackagedYRF");
    ASSERT_EQ(all.exitCode, 0u) << all.output;
    EXPECT_NE(all.output.find("pver=72\n"), std::string::npos) << "the YRF set keeps its own" << all.output;
    EXPECT_NE(all.output.find("pyrf=SEpg\n"), std::string::npos) << all.output;
    EXPECT_EQ(testing_support::readFileBytes(folder / L"ws.bws.saving"), "mine");
    // rfind with position 0 matches only at the start of the name, so it returns 0 exactly when a
    // leftover file has this prefix and npos otherwise.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_NE(entry.path().filename().wstring().rfind(L".~brivane-", 0), 0u) << "left " << entry.path();
}

TEST(BrivanePrefs, BadArgumentsAreRefusedAndTheWorkspaceKept) {
    const testing_support::TempDir folder(L"brivane-prefs-bad");
    // Every refusal below is measured against this stored 144.
    ASSERT_EQ(brivanePrefs(folder, L"pver=144").exitCode, 0u);
    const struct {
        const wchar_t* arguments;
        const char* message;
    } cases[] = {
        {L"--bogus", "unknown option --bogus"},
        {L"pver --format", "--format needs a value"},
        {L"--format PDF pver", "unknown format PDF"},
        {L"zzzz=1", "not a property: zzzz=1"},
        {L"pver=96 zzzz=1", "not a property: zzzz=1"},
        {L"pver=96 psib=yes", "psib: not a value of its type"},
        {L"pver=abc", "pver: not a value of its type"},
        {L"ftwh=800,", "ftwh: not a value of its type"},
    };
    for (const auto& bad : cases) {
        const auto refused = brivanePrefs(folder, bad.arguments);
        EXPECT_EQ(refused.exitCode, 2u) << refused.output;
        EXPECT_NE(refused.output.find(bad.message), std::string::npos) << refused.output;
    }
    const auto read = brivanePrefs(folder, L"pver");
    ASSERT_EQ(read.exitCode, 0u) << read.output;
    EXPECT_NE(read.output.find("pver=144\n"), std::string::npos) << read.output;
    EXPECT_FALSE(std::filesystem::exists(folder.path() / L"ws.bws.saving"));
}

// A read leaves the workspace file byte for byte; a file that is not a
// workspace, or a damaged one, is refused and left as it was.
TEST(BrivanePrefs, AReadWritesNothingAndOnlyAWorkspaceIsRead) {
    const testing_support::TempDir folder(L"brivane-prefs-read");
    ASSERT_EQ(brivanePrefs(folder, L"pver=144").exitCode, 0u);
    const auto workspace = folder / L"ws.bws";
    const std::string written = testing_support::readFileBytes(workspace);
    // Taken after the write and before the reads. The time also catches a rewrite with identical
    // bytes, which comparing contents alone would miss.
    const auto stamp = std::filesystem::last_write_time(workspace);
    // One property, the whole default set, and a property of another format.
    for (const wchar_t* reads : {L"pver", L"", L"--format PackagedYRF pver"}) {
        const auto read = brivanePrefs(folder, reads);
        EXPECT_EQ(read.exitCode, 0u) << read.output;
    }
    EXPECT_EQ(testing_support::readFileBytes(workspace), written);
    EXPECT_EQ(std::filesystem::last_write_time(workspace), stamp);

    const struct {
        const char* bytes;
        const char* reason;
    } others[] = {
        {"my notes, not a workspace\n", "it is not a workspace file"},
        {"", "it is not a workspace file"},
        {"BWS1 and then nothing a workspace holds", "the workspace is damaged"},
    };
    for (const auto& other : others) {
        testing_support::writeFileBytes(workspace, other.bytes);
        // The write is tried as well as the read, because saving pver=96 over an unreadable file
        // would destroy what the user had there.
        for (const wchar_t* request : {L"pver", L"pver=96"}) {
            const auto refused = brivanePrefs(folder, request);
            EXPECT_EQ(refused.exitCode, 1u) << refused.output;
            EXPECT_NE(refused.output.find("cannot read " + testing_support::utf8(workspace) + ": " + other.reason),
                      std::string::npos)
                << refused.output;
            EXPECT_EQ(testing_support::readFileBytes(workspace), other.bytes);
        }
    }
}

}  // namespace
