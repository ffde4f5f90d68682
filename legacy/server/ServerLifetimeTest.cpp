// When the server signals ready, and when it ends.
#include "support/WindowsProgram.h"
#include "testing/RawClient.h"

#include <gtest/gtest.h>

namespace {

using namespace server_testing;
using testing_support::programBeside;

// A process that lives until it is ended: a server that never got to run.
class IdleProcess {
public:
    IdleProcess() {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring commandLine = L"\"" + programBeside(L"TSReaderHost.exe").wstring() + L"\"";
        // Created suspended, its main thread never runs, so the process neither opens a channel
        // nor ends by itself. CreateProcessW may write to the command line, hence the modifiable
        // string.
        CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                       nullptr, &startup, &process_);
    }
    // Ending it again after a test has already called end() does no harm; the handles stay open
    // until here.
    ~IdleProcess() {
        end();
        if (process_.hThread) CloseHandle(process_.hThread);
        if (process_.hProcess) CloseHandle(process_.hProcess);
    }
    // Stays 0 when the process could not be created.
    uint32_t id() const { return process_.dwProcessId; }
    void end() {
        if (process_.hProcess) TerminateProcess(process_.hProcess, 0);
    }

private:
    PROCESS_INFORMATION process_{};
};

// Uses this process's real event names but leaves the mapping and the client id to the caller, so
// a case can spoil one of them alone.
std::string namesWith(const std::string& mapping, uint32_t processId) {
    const DWORD self = GetCurrentProcessId();
    return requestEventName(self) + " " + replyEventName(self) + " " + mapping + " " +
           std::to_string(processId);
}

// The server is told to watch the idle process while this test owns the channel, so the client's
// end can be staged without ending the test.
TEST(ServerLifetime, TheServerEndsWhenItsIdleClientEnds) {
    IdleProcess idleClient;
    ASSERT_NE(idleClient.id(), 0u);
    RawClient client;
    ASSERT_TRUE(client.start(programBeside(L"TSReaderHost.exe"),
                             namesWith(mappingName(GetCurrentProcessId()), idleClient.id())));
    // The server must still be waiting after 200 ms; otherwise its later end would prove nothing
    // about the client.
    EXPECT_FALSE(client.ended(200));
    idleClient.end();
    ASSERT_TRUE(client.ended());
    EXPECT_EQ(client.exitCode(), 0u);
}

TEST(ServerLifetime, NoReadySignalWithoutTheWholeChannel) {
    const DWORD self = GetCurrentProcessId();
    // A mapping of the right name but too small for the buffer.
    const std::string smallName = "small-mapping-" + std::to_string(self);
    // 4096 bytes cannot hold the 65540 the server maps, so its MapViewOfFile fails. The handle
    // stays open through the loop because the name disappears with the last handle.
    HANDLE small =
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, smallName.c_str());
    ASSERT_NE(small, nullptr);
    struct Case {
        const char* what;
        std::string arguments;
    };
    // For the long name, a process id of four hexadecimal digits gives 36 + 4 + 10 = 50
    // characters, above the limit of 47.
    const Case cases[] = {
        {"a mapping that does not exist", namesWith("no-such-mapping", self)},
        {"a mapping smaller than the buffer", namesWith(smallName, self)},
        {"no mapping name", requestEventName(self) + " " + replyEventName(self) + " " + std::to_string(self)},
        {"a client that does not exist", namesWith(mappingName(self), 0x7FFFFFF0)},
        {"a name too long", namesWith(mappingName(self) + std::string(10, 'x'), self)},
    };
    RawClient client;
    for (const auto& [what, arguments] : cases) {
        EXPECT_FALSE(client.start(programBeside(L"TSReaderHost.exe"), arguments)) << what;
        EXPECT_FALSE(client.replySignalled()) << what;
        ASSERT_TRUE(client.ended()) << what;
        // A refused channel also ends with exit code 0, so the missing ready signal is what tells
        // the client.
        EXPECT_EQ(client.exitCode(), 0u) << what;
    }
    CloseHandle(small);
    // The same client object now succeeds with the proper names, so the refusals above came from
    // the arguments and not from a broken channel.
    EXPECT_TRUE(client.start(programBeside(L"TSReaderHost.exe"))) << "the channel itself";
}

}  // namespace
