// What a reader server left in its temporary folder and nobody could remove
// reaches the framework's account of the import.
#include "marvosa/inspect/MVHost.h"
#include "support/TempDir.h"
#include "support/WindowsProgram.h"
#include "testing/ReaderTestFiles.h"
#include "testing/ServerTestDocument.h"
#include "tsipcreader/TSIPCReader.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using Calls = std::vector<std::pair<int32_t, int32_t>>;

// Copies the host's recorded error calls in order into a vector, so a single comparison with the
// expected list checks their number, order and both values.
Calls errorCalls() {
    Calls calls;
    for (uint32_t i = 0; i < mvhost::ErrorCallCount(); ++i) {
        int32_t code = 0;
        int32_t second = 0;
        mvhost::ErrorCallAt(i, &code, &second);
        calls.emplace_back(code, second);
    }
    return calls;
}

// A file opened with no sharing: nobody else can delete it while it is open.
HANDLE holdFile(const std::filesystem::path& path) {
    // CreateFileW creates the file but not its directories, so the parent has to exist first.
    std::filesystem::create_directories(path.parent_path());
    return CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
}

TEST(ServerFilesLeft, WhatCannotBeRemovedIsReportedOnceTheProxyEnds) {
    testing_support::TempDir dir(L"files-left");
    reader_testing::TempFolderScope temp(dir.path() / L"tmp");
    const std::filesystem::path document = server_testing::writeServerDocument(dir);
    const std::string server = reader_testing::ansiPath(testing_support::programBeside(L"TSReaderHost.exe"));
    // The path is worked out once from this process's id, and both rounds must find the server's
    // folder there after opening.
    const std::filesystem::path folder =
        dir.path() / L"tmp" / (L"TSReaderTemp-" + std::to_wstring(GetCurrentProcessId()) + L"-0");
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "a file held open" : "nothing held");
        mvhost::ResetImportState();
        auto* proxy = new TSIPCReader(server);
        ASSERT_EQ(proxy->open_in_server(reader_testing::ansiPath(document)), kReaderOK);
        ASSERT_TRUE(std::filesystem::exists(folder));
        HANDLE file = held ? holdFile(folder / L"kept" / L"held.tmp") : INVALID_HANDLE_VALUE;
        ASSERT_EQ(held, file != INVALID_HANDLE_VALUE);
        proxy->Close();
        // Exactly one call is expected when a file stayed behind and none otherwise, so a
        // duplicate report fails as well as a missing one.
        const Calls expected = held ? Calls{{10004, 1}} : Calls{};
        EXPECT_EQ(errorCalls(), expected);
        if (!held) continue;
        // The handle allows no sharing, so it must be closed before remove_all below can delete
        // the file.
        CloseHandle(file);
        // Shows that the report spoke of a real leftover: Close did not get the held file off the
        // disk.
        EXPECT_TRUE(std::filesystem::exists(folder / L"kept" / L"held.tmp"));
        std::filesystem::remove_all(folder);
    }
}

}  // namespace
