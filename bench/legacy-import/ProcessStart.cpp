#include "ProcessStart.h"

#include "ClientChannel.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

// Started as an import starts it (hidden, in a console of its own), but with
// no channel to open, so it ends at once.
double oneStart(const std::string& program) {
    std::string commandLine = "\"" + program + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process{};
    const auto start = std::chrono::steady_clock::now();
    if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                        nullptr, &startup, &process))
        return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return seconds;
}

}  // namespace

double emptyServerStart() {
    const std::string program = defaultServerProgram();
    double least = -1;
    for (int i = 0; i < 3; ++i) {
        const double seconds = oneStart(program);
        if (seconds < 0) return -1;
        least = least < 0 ? seconds : std::min(least, seconds);
    }
    return least;
}
