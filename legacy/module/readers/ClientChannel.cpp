#include "ClientChannel.h"

#include "tsipc/ChannelNames.h"
#include "tsipc/IPCRecords.h"
#include "tsmodule/ModuleContainers.h"

#include <cstdio>
#include <string>

namespace {

// How long a server that was ended may take to be gone. Ending a process only
// starts its end (a thread inside a driver's call holds it), and its working
// copies stay open until it is gone; a server still there after this is left
// to go on its own, and what it holds is reported when the folder is removed.
constexpr DWORD kEndingMilliseconds = 30000;

HANDLE createEvent(const std::string& name) {
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, name.c_str());
    if (event && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(event);
        return nullptr;
    }
    return event;
}

}  // namespace

std::string defaultServerProgram() {
    char self[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string folder(self, length < MAX_PATH ? length : 0);
    folder.erase(folder.find_last_of('\\') + 1);
    return folder + "TSReaderHost.exe";
}

ClientChannel::ClientChannel(std::string serverProgram, uint32_t ceilingMilliseconds)
    : serverProgram_(std::move(serverProgram)), ceiling_(ceilingMilliseconds) {}

ClientChannel::~ClientChannel() {
    // A server still closing its document is let finish, not ended half way.
    awaitFinal();
    closeObjects();
    terminate();
}

void ClientChannel::closeObjects() {
    if (requestEvent_) CloseHandle(requestEvent_);
    if (replyEvent_) CloseHandle(replyEvent_);
    if (view_) UnmapViewOfFile(view_);
    if (mapping_) CloseHandle(mapping_);
    requestEvent_ = replyEvent_ = mapping_ = nullptr;
    view_ = nullptr;
}

bool ClientChannel::create() {
    // What a failed attempt made is dropped, not leaked.
    closeObjects();
    const auto names = tsipc::channelNamesOf(GetCurrentProcessId());
    requestEvent_ = createEvent(names.requestEvent);
    replyEvent_ = createEvent(names.replyEvent);
    mapping_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, tsipc::kBufferSize,
                                  names.mapping.c_str());
    if (mapping_ && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mapping_);
        mapping_ = nullptr;
    }
    if (!requestEvent_ || !replyEvent_ || !mapping_) return false;
    // Without a folder of their own, servers still run, in the ordinary
    // temporary folder.
    temp_.create();
    view_ = static_cast<uint8_t*>(MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, tsipc::kBufferSize));
    return view_ != nullptr;
}

bool ClientChannel::launch(uint32_t limit) {
    // One server at a time answers to the channel's names.
    terminate();
    timedOut_ = false;
    serverRunning_ = false;
    if (!ready()) return false;
    const DWORD self = GetCurrentProcessId();
    const auto names = tsipc::channelNamesOf(self);
    // The program path is quoted so that a folder with blanks reaches the
    // server as one word, and it is also passed on its own so that no part
    // of it is ever taken for another program.
    char processId[16];
    std::snprintf(processId, sizeof processId, "%lu", static_cast<unsigned long>(self));
    tsmodule::ModuleString commandLine;
    const char* const parts[] = {"\"",  serverProgram_.c_str(),
                                 "\" ", names.requestEvent.c_str(),
                                 " ",   names.replyEvent.c_str(),
                                 " ",   names.mapping.c_str(),
                                 " ",   processId};
    for (const char* part : parts) commandLine.append(part);
    // A server that died inside a request left the request set; a new one
    // must only ever see the request written after its start.
    ResetEvent(requestEvent_);
    ResetEvent(replyEvent_);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    // The server opens the channel by name, so it inherits none of this
    // process's handles.
    std::wstring environment = temp_.exists() ? temp_.serverEnvironment() : std::wstring();
    if (!CreateProcessA(serverProgram_.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_NEW_CONSOLE | CREATE_UNICODE_ENVIRONMENT,
                        environment.empty() ? nullptr : environment.data(), nullptr, &startup, &process_)) {
        process_ = {};
        return false;
    }
    if (!waitForServer(limit)) return false;
    serverRunning_ = true;
    return true;
}

bool ClientChannel::exchange(uint32_t limit) {
    timedOut_ = false;
    if (!serverRunning_) return false;
    ResetEvent(replyEvent_);
    SetEvent(requestEvent_);
    return waitForServer(limit);
}

void ClientChannel::sendFinal(uint32_t limit) {
    if (!serverRunning_) return;
    ResetEvent(replyEvent_);
    SetEvent(requestEvent_);
    finalSent_ = true;
    finalLimit_ = limit;
}

void ClientChannel::awaitFinal() {
    // The server answers the last request by ending, never by the reply event.
    if (finalSent_) waitForServer(finalLimit_);
    finalSent_ = false;
    terminate();
}

bool ClientChannel::waitForServer(uint32_t limit) {
    const HANDLE waits[] = {process_.hProcess, replyEvent_};
    const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, limit < ceiling_ ? limit : ceiling_);
    timedOut_ = woken == WAIT_TIMEOUT;
    if (woken == WAIT_OBJECT_0 + 1) return true;
    // Ended, or silent for too long: either way this server is done with.
    terminate();
    return false;
}

void ClientChannel::terminate() {
    if (!process_.hProcess) return;
    TerminateProcess(process_.hProcess, 0);
    // The next server opens the same names, and the folder is cleared, only
    // once this one is gone.
    WaitForSingleObject(process_.hProcess, kEndingMilliseconds);
    forgetServer();
    // A server that crashed or was ended left its working copies.
    static_cast<void>(temp_.clear());
}

void ClientChannel::forgetServer() {
    if (process_.hThread) CloseHandle(process_.hThread);
    if (process_.hProcess) CloseHandle(process_.hProcess);
    process_ = {};
    serverRunning_ = false;
}
