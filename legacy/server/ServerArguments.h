#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the client tells the server on its command line: the names of the
// channel's three objects and the client's process id.
struct ServerArguments {
    std::string requestEvent, replyEvent, mapping;
    uint32_t clientProcessId = 0;
};

// Reads the whole command line as the process received it. The program path
// comes first, whole when it is in double quotes (it may hold blanks), then
// exactly three names of 1 to 47 characters and a decimal process id, all
// blank-delimited. Anything else is refused.
std::optional<ServerArguments> parseServerArguments(const char* commandLine);
