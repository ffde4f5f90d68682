#include "StagedNames.h"

#include "pkg/Package.h"
#include "support/TempDir.h"
#include "testing/PackageTesting.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace pkg {
namespace {

using namespace pkg_testing;

TEST(StagedNames, OnlyNamesMadeForStagingNameAProcess) {
    EXPECT_EQ(StagingProcess(StagedFileName(4660, 3)), 4660u);
    EXPECT_EQ(StagingProcess(StagedFileName(MAXDWORD, 0)), MAXDWORD);
    for (const wchar_t* name :
         {L"pkg1234.tmp", L"~pkgstage-.tmp", L"~pkgstage-12.tmp", L"~pkgstage-12-.tmp",
          L"~pkgstage-12-3.tmp.bak", L"~pkgstage-x-3.tmp", L"~pkgstage-4294967296-1.tmp", L"book.epub"})
        EXPECT_EQ(StagingProcess(name), std::nullopt) << testing::PrintToString(std::wstring(name));
}

// A process of its own that is running (suspended) or has ended, by its id.
class ChildProcess {
public:
    explicit ChildProcess(bool keepRunning) {
        wchar_t command[] = L"cmd.exe /c exit";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        EXPECT_TRUE(CreateProcessW(nullptr, command, nullptr, nullptr, FALSE,
                                   keepRunning ? CREATE_SUSPENDED : 0, nullptr, nullptr, &startup, &info_));
        if (!keepRunning) WaitForSingleObject(info_.hProcess, INFINITE);
    }
    ~ChildProcess() {
        TerminateProcess(info_.hProcess, 0);
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }
    DWORD id() const { return info_.dwProcessId; }

private:
    PROCESS_INFORMATION info_{};
};

// A package staged in a folder removes the files a process that has ended staged there (its package
// never finished), and keeps every other: those of running processes, this one's, and files that
// are not staged files at all.
TEST(StagedNames, StagingBesideATargetRemovesWhatEndedProcessesLeft) {
    testing_support::TempDir dir(L"pkgstale");
    const ChildProcess ended(false), running(true);
    const std::vector<std::wstring> kept = {StagedFileName(running.id(), 1),
                                            StagedFileName(GetCurrentProcessId(), 99999), L"pkg1234.tmp",
                                            L"~pkgstage-notes.tmp"};
    const std::wstring stale = StagedFileName(ended.id(), 2);
    for (const std::wstring& name : kept) writeFileBytes(dir / name, "kept");
    writeFileBytes(dir / stale, "left by a process that ended");
    IPackagePtr package =
        zip::ZipPackageFactory::Instance().OpenPackage(utf8(dir / L"book.epub"), kOpenOut | kOpenTrunc);
    EXPECT_FALSE(std::filesystem::exists(dir / stale));
    package->BeginUpdate();
    package->SetMimetype("application/epub+zip");
    package->CommitUpdate();
    package->Close();
    std::vector<std::wstring> files;
    for (const auto& item : std::filesystem::directory_iterator(dir.path()))
        files.push_back(item.path().filename());
    std::vector<std::wstring> expected = kept;
    expected.push_back(L"book.epub");
    std::sort(files.begin(), files.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files, expected);
    ExpectToolsAccept(dir / L"book.epub");
}

}  // namespace
}  // namespace pkg
