/*
 * Starts a child process and exchanges one request and one reply with it through shared memory and
 * two named events, then kills it. The object names travel on the command line together with this
 * process's id. The parent writes its number before it signals the request and reads the answer
 * only after the reply is signalled. The last part checks that a wait notices the child's end and
 * that its exit code comes through.
 */
#include "support/TempDir.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

using testing_support::TempDir;

std::filesystem::path binaryFolder() {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return std::filesystem::path(self).parent_path();
}

// The child goes into a folder with a blank in its name, as programs under
// "Program Files" are, so the command line must quote it.
std::filesystem::path installChild(const TempDir& dir) {
    const auto folder = dir / L"child folder";
    std::filesystem::create_directories(folder);
    // Windows looks for DLLs in the program's own folder, so the runtime libraries must sit beside
    // the moved child.
    for (const wchar_t* name : {L"libgcc_s_dw2-1.dll", L"libwinpthread-1.dll"}) {
        std::filesystem::copy_file(binaryFolder() / name, folder / name);
    }
    const auto child = folder / L"channel child.exe";
    std::filesystem::copy_file(binaryFolder() / L"platform_channel_child.exe", child);
    return child;
}

TEST(ProcessChannel, RequestReplyThenTerminate) {
    TempDir dir(L"channel");
    const auto child = installChild(dir);
    // The process id keeps the names of test programs running at the same time apart.
    const std::string suffix = std::to_string(GetCurrentProcessId());
    const std::string requestName = "Local\\SmokeRequest" + suffix;
    const std::string replyName = "Local\\SmokeReply" + suffix;
    const std::string mappingName = "Local\\SmokeMapping" + suffix;

    // Both events are manual-reset and start unsignalled, so once set they stay set until
    // ResetEvent.
    HANDLE request = CreateEventA(nullptr, TRUE, FALSE, requestName.c_str());
    HANDLE reply = CreateEventA(nullptr, TRUE, FALSE, replyName.c_str());
    HANDLE mapping =
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 65540, mappingName.c_str());
    ASSERT_TRUE(request && reply && mapping);
    auto* shared = static_cast<unsigned char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 65540));
    ASSERT_NE(shared, nullptr);

    std::string commandLine = "\"" + child.string() + "\" " + requestName + " " + replyName + " " +
                              mappingName + " " + std::to_string(GetCurrentProcessId());
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process))
        << GetLastError();

    const unsigned question = 20;
    std::memcpy(shared, &question, sizeof question);
    SetEvent(request);
    ASSERT_EQ(WaitForSingleObject(reply, 60000), WAIT_OBJECT_0);
    unsigned answer = 0;
    std::memcpy(&answer, shared, sizeof answer);
    EXPECT_EQ(answer, 41u);
    // The mapping was asked for with 65540 bytes, so 65539 is the last index; reading it shows
    // that the child reached the whole range.
    EXPECT_EQ(shared[65539], 0x5A);

    // Without this the reply event would still be set, and the wait below could return index 1
    // before the process has ended.
    ResetEvent(reply);
    ASSERT_TRUE(TerminateProcess(process.hProcess, 0x0FFFFFFF));
    const HANDLE waitables[] = {process.hProcess, reply};
    // Index 0 is the process handle, so WAIT_OBJECT_0 means that the child ended and no reply
    // came.
    EXPECT_EQ(WaitForMultipleObjects(2, waitables, FALSE, 60000), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0x0FFFFFFFu);

    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    UnmapViewOfFile(shared);
    CloseHandle(mapping);
    CloseHandle(reply);
    CloseHandle(request);
}

}  // namespace
