#pragma once

#include <cstdint>
#include <functional>

// Points where a test server steps into the serving of requests; the real
// server leaves them empty.
struct ServeHooks {
    // After the channel is open, before the ready signal.
    std::function<void()> beforeReady;
    // Before a request is dispatched, with its code.
    std::function<void(uint32_t code)> beforeRequest;
    // After a handler that answers has written its reply.
    std::function<void(uint32_t code, uint8_t* buffer)> afterReply;
};
