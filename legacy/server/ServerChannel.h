#pragma once

#include "ServeHooks.h"
#include "ServerArguments.h"

#include <windows.h>

#include <cstdint>

// The server's side of one client's channel: the two events, the shared
// buffer and the client process, which the server watches so that it never
// outlives its client. Everything is opened by name and closed with the object.
class ServerChannel {
public:
    ServerChannel() = default;
    ~ServerChannel();
    ServerChannel(const ServerChannel&) = delete;
    ServerChannel& operator=(const ServerChannel&) = delete;

    // Opens all three objects and the client process, then signals ready.
    // Nothing is signalled when any of them is missing, or the mapping is
    // smaller than the buffer.
    bool open(const ServerArguments& arguments, const ServeHooks& hooks);

    HANDLE requestEvent() const { return requestEvent_; }
    HANDLE replyEvent() const { return replyEvent_; }
    HANDLE client() const { return client_; }
    uint8_t* buffer() const { return buffer_; }

private:
    HANDLE requestEvent_ = nullptr;
    HANDLE replyEvent_ = nullptr;
    HANDLE mapping_ = nullptr;
    HANDLE client_ = nullptr;
    uint8_t* buffer_ = nullptr;
};

// Opens the channel the command line names; false when it cannot.
bool open_server_channel(ServerChannel& channel, const char* commandLine, const ServeHooks& hooks);
