/*
 * Formats one message into a fixed line, cutting longer text to 511 characters, for the debugger.
 */
#include "tsmodule/ModuleTrace.h"

#include <windows.h>

#include <cstdio>

namespace tsmodule {

void trace([[maybe_unused]] const char* format, [[maybe_unused]] const char* text) {
#ifndef NDEBUG
    char line[512];
    std::snprintf(line, sizeof line, format, text);
    OutputDebugStringA(line);
#endif
}

}  // namespace tsmodule
