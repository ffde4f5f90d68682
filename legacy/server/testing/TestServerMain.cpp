// A reader server with faults, for the tests of its clients. It is the real
// server's code; its environment chooses one fault at the first request of a
// chosen code:
//   TS_TEST_SERVER_FAULT=stall:CODE    never answers
//   TS_TEST_SERVER_FAULT=crash:CODE    dies of an access violation
//   TS_TEST_SERVER_FAULT=length:CODE   answers with a record length one too large
//   TS_TEST_SERVER_FAULT=noready       ends after opening the channel, before the ready signal
//   TS_TEST_SERVER_FAULT=oversize      claims records of 1 MB in every table and every read
//   TS_TEST_SERVER_FAULT=slowend:CODE  holds a file open in a folder of its own in its
//                                      temporary folder until the event TS_TEST_SERVER_RELEASE
//                                      names is set, then leaves it there, takes its mark
//                                      back and serves the request (a close: ends)
// TS_TEST_SERVER_MARK names a file made when the fault strikes, so a test
// knows the server reached it.
#include "ReaderServer.h"
#include "tsipc/IPCRecords.h"
#include "tsipc/SharedRecords.h"

#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

std::string variable(const char* name) {
    char value[MAX_PATH + 1] = {};
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

void markStruck() {
    const std::string mark = variable("TS_TEST_SERVER_MARK");
    if (mark.empty()) return;
    HANDLE file = CreateFileA(mark.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

struct Fault {
    std::string kind;
    uint32_t code = UINT32_MAX;
};

Fault faultOf(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos) return {text};
    return {text.substr(0, colon),
            static_cast<uint32_t>(std::strtoul(text.c_str() + colon + 1, nullptr, 10))};
}

// A server that lies consistently: a table's records, and every read's
// length, are larger than the buffer could ever hold.
void claimOversizeRecords(uint32_t code, uint8_t* buffer) {
    constexpr uint32_t kOversize = 1u << 20;
    if (code == static_cast<uint32_t>(tsipc::RequestCode::GetTableInfo)) {
        auto reply = tsipc::readShared<tsipc::TableInfoReply>(buffer);
        reply.recordSize = kOversize;
        tsipc::writeShared(buffer, reply);
    }
    if (code >= static_cast<uint32_t>(tsipc::RequestCode::ReadRecordByRID) &&
        code <= static_cast<uint32_t>(tsipc::RequestCode::ReadRange))
        tsipc::writeShared(buffer, tsipc::RecordsReply{0, kOversize});
}

// A server slow to go, which leaves more behind it than its working copy.
void endSlowly() {
    char temp[MAX_PATH + 1] = {};
    GetTempPathA(sizeof temp, temp);
    const std::string folder = std::string(temp) + "slow-end";
    CreateDirectoryA(folder.c_str(), nullptr);
    HANDLE held =
        CreateFileA((folder + "\\held.tmp").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    markStruck();
    // Bounded, so a test that fails before it lets go still ends.
    constexpr DWORD kLongestHold = 60000;
    HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, variable("TS_TEST_SERVER_RELEASE").c_str());
    if (release) {
        WaitForSingleObject(release, kLongestHold);
        CloseHandle(release);
    }
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    DeleteFileA(variable("TS_TEST_SERVER_MARK").c_str());
}

}  // namespace

int main() {
    const Fault fault = faultOf(variable("TS_TEST_SERVER_FAULT"));
    ServeHooks hooks;
    hooks.beforeReady = [&] {
        if (fault.kind != "noready") return;
        markStruck();
        ExitProcess(0);
    };
    hooks.beforeRequest = [&](uint32_t code) {
        if (code != fault.code) return;
        if (fault.kind == "stall") {
            markStruck();
            Sleep(INFINITE);
        }
        if (fault.kind == "crash") {
            markStruck();
            *static_cast<volatile int*>(nullptr) = 1;
        }
        if (fault.kind == "slowend") endSlowly();
    };
    hooks.afterReply = [&](uint32_t code, uint8_t* buffer) {
        if (fault.kind == "oversize") claimOversizeRecords(code, buffer);
        if (code != fault.code || fault.kind != "length") return;
        markStruck();
        auto reply = tsipc::readShared<tsipc::RecordsReply>(buffer);
        reply.length += 1;
        tsipc::writeShared(buffer, reply);
    };
    return run_reader_server(GetCommandLineA(), hooks);
}
