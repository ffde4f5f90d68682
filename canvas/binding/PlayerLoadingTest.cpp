// Where the player library is loaded from. The library is looked up once per
// process, so each case runs a copy of this program in a folder of its own: the
// copy's run of `PlayerLoadingChild.LoadsThePlayerOnlyFromItsOwnFolder` is the
// measurement, and the other cases only arrange the folders and read the verdict.
#include "PlayerLibrary.h"

#include "support/TempDir.h"
#include "support/WindowsProgram.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

using namespace tolvo::tamsel_canvas::sparvel_external_interface;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

constexpr wchar_t kPlayerModule[] = L"TolvoTamsel.dll";
constexpr wchar_t kCurrentFolderVariable[] = L"PLAYER_LOADING_CURRENT_FOLDER";
constexpr wchar_t kExpectedModuleVariable[] = L"PLAYER_LOADING_EXPECTED_MODULE";
constexpr wchar_t kNoModule[] = L"-";

std::wstring environmentValue(const wchar_t* name) {
    wchar_t value[MAX_PATH * 2] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH * 2);
    return length && length < MAX_PATH * 2 ? std::wstring(value, length) : std::wstring();
}

fs::path thisProgram() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

fs::path loadedPlayerPath() {
    HMODULE module = GetModuleHandleW(kPlayerModule);
    if (!module) return {};
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    return fs::path(std::wstring(path, length));
}

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error);
}

// A copy of this program with the compiler's run-time libraries it imports,
// alone in `folder`.
fs::path copyProgramTo(const fs::path& folder) {
    const fs::path program = thisProgram();
    for (const wchar_t* runtime : {L"libgcc_s_dw2-1.dll", L"libwinpthread-1.dll", L"libstdc++-6.dll"}) {
        const fs::path beside = program.parent_path() / runtime;
        if (fs::exists(beside)) fs::copy_file(beside, folder / runtime);
    }
    fs::copy_file(program, folder / program.filename());
    return folder / program.filename();
}

void plantPlayerIn(const fs::path& folder) {
    fs::copy_file(testing_support::programBeside(kPlayerModule), folder / kPlayerModule);
}

// Runs `program` with `currentFolder` as its current folder once started,
// expecting the player to come from `expectedModule` (empty: not at all).
testing_support::WindowsProgramResult runCopy(const fs::path& program, const fs::path& currentFolder,
                                              const fs::path& expectedModule, const fs::path& scratch) {
    SetEnvironmentVariableW(kCurrentFolderVariable, currentFolder.c_str());
    SetEnvironmentVariableW(kExpectedModuleVariable, expectedModule.empty() ? kNoModule : expectedModule.c_str());
    auto result = testing_support::runWindowsProgram(
        program, L"--gtest_filter=PlayerLoadingChild.LoadsThePlayerOnlyFromItsOwnFolder", scratch);
    SetEnvironmentVariableW(kCurrentFolderVariable, nullptr);
    SetEnvironmentVariableW(kExpectedModuleVariable, nullptr);
    return result;
}

}  // namespace

// The measurement, run only inside a copy started by the cases below.
TEST(PlayerLoadingChild, LoadsThePlayerOnlyFromItsOwnFolder) {
    const std::wstring currentFolder = environmentValue(kCurrentFolderVariable);
    const std::wstring expected = environmentValue(kExpectedModuleVariable);
    if (currentFolder.empty() || expected.empty()) GTEST_SKIP() << "runs only as a copy started by PlayerLoading";
    ASSERT_TRUE(SetCurrentDirectoryW(currentFolder.c_str()));
    ASSERT_TRUE(loadedPlayerPath().empty()) << "nothing loads the player before the first call";

    const bool found = player_call_movie_function() != nullptr;

    if (expected == kNoModule) {
        EXPECT_FALSE(found);
        EXPECT_EQ(loadedPlayerPath(), fs::path()) << "a player module was mapped";
        EXPECT_EQ(player_change_attributes(), nullptr) << "a failed load is remembered, not retried";
    } else {
        EXPECT_TRUE(found);
        EXPECT_TRUE(sameFile(loadedPlayerPath(), expected)) << loadedPlayerPath();
    }
}

TEST(PlayerLoading, APlayerPlantedInTheCurrentFolderIsNeverLoaded) {
    TempDir programFolder(L"program"), currentFolder(L"current"), scratch(L"scratch");
    const fs::path program = copyProgramTo(programFolder.path());
    plantPlayerIn(currentFolder.path());

    const auto run = runCopy(program, currentFolder.path(), {}, scratch.path());
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_NE(run.output.find("[  PASSED  ] 1 test"), std::string::npos) << run.output;
}

TEST(PlayerLoading, ThePlayerBesideTheProgramWinsOverOneInTheCurrentFolder) {
    TempDir programFolder(L"program"), currentFolder(L"current"), scratch(L"scratch");
    const fs::path program = copyProgramTo(programFolder.path());
    plantPlayerIn(programFolder.path());
    plantPlayerIn(currentFolder.path());

    const auto run = runCopy(program, currentFolder.path(), programFolder / kPlayerModule, scratch.path());
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_NE(run.output.find("[  PASSED  ] 1 test"), std::string::npos) << run.output;
}
