#pragma once

// Test-only controls of the help client's stand-in: what it was asked, and
// what it answers next. Never called by the system's own code.
#include "thclient/HelpClient.h"

#include <string>

// Copies the call log (one line per call: "init <product> <locale> <mode>" or
// "page <page>") into `buffer`, cut to `size` - 1 bytes and terminated; answers
// the full length.
THCLIENT_API int __cdecl ThclientTestReadLog(char* buffer, int size);
// Sets the answers of the next calls of the two exports.
THCLIENT_API void __cdecl ThclientTestSetAnswers(int initAnswer, int displayAnswer);
// Empties the log and answers 0 again.
THCLIENT_API void __cdecl ThclientTestReset();

// The whole call log as text.
inline std::string ThclientTestLog() {
    const int size = ThclientTestReadLog(nullptr, 0);
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    ThclientTestReadLog(text.data(), size + 1);
    text.resize(static_cast<std::size_t>(size));
    return text;
}
