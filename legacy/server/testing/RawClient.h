#pragma once

// A client of the reader server written from the protocol's byte tables alone,
// independent of the proxy's records: it makes the channel's objects under
// this process's id, starts a server program, and exchanges raw bytes. Its
// mapping reaches a page beyond the buffer, filled with a pattern, so that a
// server writing past the buffer's end is seen.

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace server_testing {

using Bytes = std::vector<uint8_t>;

inline constexpr uint32_t kBufferBytes = 65540;

// Little-endian fields, appended.
Bytes& put16(Bytes& bytes, uint16_t value);
Bytes& put32(Bytes& bytes, uint32_t value);
Bytes& put64(Bytes& bytes, uint64_t value);
uint16_t get16(const uint8_t* bytes);
uint32_t get32(const uint8_t* bytes);
uint64_t get64(const uint8_t* bytes);

// Request records: code, handle, and the fields of requests 3 to 8.
Bytes openRequest(const std::string& path);
Bytes handleRequest(uint32_t code, uint64_t handle);
Bytes tableRequest(uint32_t code, uint64_t handle, uint16_t tid, uint32_t index = 0);
Bytes rangeRequest(uint64_t handle, uint16_t tid, uint32_t first, uint32_t count);

std::string requestEventName(uint32_t processId);
std::string replyEventName(uint32_t processId);
std::string mappingName(uint32_t processId);

class RawClient {
public:
    RawClient();
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    // Starts the program with the standard command line (or the given text
    // behind the quoted program path) and waits for its ready signal; false
    // when it ended first.
    bool start(const std::filesystem::path& program);
    bool start(const std::filesystem::path& program, const std::string& arguments);

    // Writes the request and waits for the reply: the buffer's bytes, or
    // nothing when the server ended instead.
    std::optional<Bytes> exchange(const Bytes& request);
    // Whether the server has ended (waiting up to the given time), and its exit code.
    bool ended(DWORD milliseconds = 10000) const;
    DWORD exitCode() const;
    void stop();

    bool replySignalled() const { return WaitForSingleObject(reply_, 0) == WAIT_OBJECT_0; }
    // True while nothing was written beyond the buffer's last byte.
    bool beyondBufferUntouched() const;
    uint8_t* buffer() const { return view_; }
    HANDLE process() const { return process_.hProcess; }

private:
    HANDLE request_ = nullptr;
    HANDLE reply_ = nullptr;
    HANDLE mapping_ = nullptr;
    uint8_t* view_ = nullptr;
    PROCESS_INFORMATION process_{};
};

}  // namespace server_testing
