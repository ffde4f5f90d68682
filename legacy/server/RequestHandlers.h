#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

// A handler reads its request from offset 0 of the shared buffer and writes
// its reply there. It returns true to answer, false to end the server.
using RequestHandler = bool (*)(uint8_t* buffer, size_t size);

// Every request code with its handler, made on first use and filled by the
// registrations before the main routine runs. The registrations sit in a
// static library, so a program keeps them only when it links it whole.
std::map<uint32_t, RequestHandler>& request_handlers();

struct HandlerRegistration {
    HandlerRegistration(uint32_t code, RequestHandler handler);
};
