#pragma once

#include "ServeHooks.h"

// The server's main routine: serves the client its command line names, then
// ends. The exit code is always 0.
int run_reader_server(const char* commandLine, const ServeHooks& hooks);
