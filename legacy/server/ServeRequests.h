#pragma once

#include "ServeHooks.h"
#include "ServerChannel.h"

#include <cstddef>
#include <cstdint>

// Answers requests until the client ends, a handler ends the server, or a
// request code is unknown.
void serve_requests(const ServerChannel& channel, const ServeHooks& hooks);

// Runs the handler of the request at offset 0 of the buffer: true to answer,
// false to end the server (request 10, or an unknown code).
bool dispatch_request(uint8_t* buffer, size_t size);
