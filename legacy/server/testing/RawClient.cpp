/*
 * Plays the client's side of the channel byte by byte, so tests can send requests and look at raw
 * replies. The constructor creates the events and the mapping, start runs a server on them and
 * waits for its ready signal, and exchange then passes one request and copies the reply. The free
 * functions build requests field by field in the packed layout, and the get functions read numbers
 * back out of replies.
 */
#include "testing/RawClient.h"

#include <cstdio>
#include <cstring>

namespace server_testing {
namespace {

constexpr uint32_t kMappedBytes = 69632;  // the buffer and the rest of its last page, and one more page
// Fills the bytes behind the buffer; a stray write shows up there unless it stores this same
// value.
constexpr uint8_t kBeyond = 0xA5;

// The array holds 36 characters of text, up to eight digits and the terminator. Process id 4660
// gives the ending 1234.
std::string named(const char* text, uint32_t processId) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%x", text, static_cast<unsigned>(processId));
    return name;
}

}  // namespace

// Appends the low byte first, so 0x1234 becomes 34 12. Returning the same vector lets calls be
// nested, the innermost writing first.
Bytes& put16(Bytes& bytes, uint16_t value) {
    for (int shift = 0; shift < 16; shift += 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
    return bytes;
}

Bytes& put32(Bytes& bytes, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
    return bytes;
}

Bytes& put64(Bytes& bytes, uint64_t value) {
    for (int shift = 0; shift < 64; shift += 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
    return bytes;
}

uint16_t get16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }
// The upper half is cast before the shift, because a uint16_t would be promoted to int and 0x8000
// shifted by 16 does not fit one.
uint32_t get32(const uint8_t* bytes) { return get16(bytes) | static_cast<uint32_t>(get16(bytes + 2)) << 16; }
uint64_t get64(const uint8_t* bytes) { return get32(bytes) | static_cast<uint64_t>(get32(bytes + 4)) << 32; }

// Code 0, the reserved field and the length take 12 bytes and the path follows without a
// terminator, so a path of 5 characters makes 17 bytes.
Bytes openRequest(const std::string& path) {
    Bytes bytes;
    put32(put32(put32(bytes, 0), 0), static_cast<uint32_t>(path.size()));
    bytes.insert(bytes.end(), path.begin(), path.end());
    return bytes;
}

Bytes handleRequest(uint32_t code, uint64_t handle) {
    Bytes bytes;
    return put64(put32(bytes, code), handle);
}

// Gives 18 bytes, with the tid at offset 12 and the index at 14; rangeRequest adds the count at
// 18.
Bytes tableRequest(uint32_t code, uint64_t handle, uint16_t tid, uint32_t index) {
    Bytes bytes = handleRequest(code, handle);
    return put32(put16(bytes, tid), index);
}

Bytes rangeRequest(uint64_t handle, uint16_t tid, uint32_t first, uint32_t count) {
    Bytes bytes = tableRequest(8, handle, tid, first);
    return put32(bytes, count);
}

std::string requestEventName(uint32_t processId) {
    return named("663E89DC-9712-40e4-9CDB-B3BE855B6CC9", processId);
}
std::string replyEventName(uint32_t processId) {
    return named("C7764963-1E50-4f24-91A4-A1BC5EBA2747", processId);
}
std::string mappingName(uint32_t processId) {
    return named("443FCC54-5B86-4525-B9C3-5C382D06C790", processId);
}

// Both events are manual-reset and start unsignalled, so they stay set until someone resets them.
// The names depend on this process's id alone, so two clients in one process would share a
// channel.
RawClient::RawClient() {
    const DWORD self = GetCurrentProcessId();
    request_ = CreateEventA(nullptr, TRUE, FALSE, requestEventName(self).c_str());
    reply_ = CreateEventA(nullptr, TRUE, FALSE, replyEventName(self).c_str());
    mapping_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kMappedBytes,
                                  mappingName(self).c_str());
    if (mapping_)
        view_ = static_cast<uint8_t*>(MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, kMappedBytes));
    if (view_) std::memset(view_ + kBufferBytes, kBeyond, kMappedBytes - kBufferBytes);
}

// The server is stopped first, so it no longer uses the channel when the handles are closed.
RawClient::~RawClient() {
    stop();
    if (view_) UnmapViewOfFile(view_);
    for (HANDLE handle : {request_, reply_, mapping_})
        if (handle) CloseHandle(handle);
}

bool RawClient::start(const std::filesystem::path& program) {
    const DWORD self = GetCurrentProcessId();
    return start(program, requestEventName(self) + " " + replyEventName(self) + " " + mappingName(self) +
                              " " + std::to_string(self));
}

bool RawClient::start(const std::filesystem::path& program, const std::string& arguments) {
    stop();
    // A request left signalled would be served by the new server at once, and an old reply would
    // pass for its ready signal.
    ResetEvent(request_);
    ResetEvent(reply_);
    std::string commandLine = "\"" + program.string() + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    if (!CreateProcessA(program.string().c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_NEW_CONSOLE, nullptr, nullptr, &startup, &process_)) {
        process_ = {};
        return false;
    }
    // The process comes first, so a server that has already ended counts as a failed start even if
    // it signalled.
    const HANDLE waits[] = {process_.hProcess, reply_};
    return WaitForMultipleObjects(2, waits, FALSE, 60000) == WAIT_OBJECT_0 + 1;
}

// Needs a mapped view and a request that fits in it. Bytes behind a short request keep their old
// content.
std::optional<Bytes> RawClient::exchange(const Bytes& request) {
    std::memcpy(view_, request.data(), request.size());
    // The reply event is still set from the ready signal or the last reply. It is reset before the
    // request goes out, since a later reset could erase the new answer.
    ResetEvent(reply_);
    SetEvent(request_);
    const HANDLE waits[] = {process_.hProcess, reply_};
    if (WaitForMultipleObjects(2, waits, FALSE, 60000) != WAIT_OBJECT_0 + 1) return std::nullopt;
    return Bytes(view_, view_ + kBufferBytes);
}

bool RawClient::ended(DWORD milliseconds) const {
    return process_.hProcess && WaitForSingleObject(process_.hProcess, milliseconds) == WAIT_OBJECT_0;
}

DWORD RawClient::exitCode() const {
    // STILL_ACTIVE is also what remains when the query fails.
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

void RawClient::stop() {
    if (!process_.hProcess) return;
    TerminateProcess(process_.hProcess, 0);
    // Termination completes asynchronously, so the wait keeps an old server from touching the
    // channel during the next start.
    WaitForSingleObject(process_.hProcess, 10000);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
    process_ = {};
}

bool RawClient::beyondBufferUntouched() const {
    for (uint32_t at = kBufferBytes; at < kMappedBytes; ++at)
        if (view_[at] != kBeyond) return false;
    return true;
}

}  // namespace server_testing
