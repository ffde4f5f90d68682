/*
 * Keeps three growing texts, one per log, and defines the lock the core shares. The line functions
 * go through append, which locks, adds the line and echoes it to stderr when tracing is on.
 */
#include "HostLog.h"

#include "HostLock.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace kivhost {
namespace {

std::array<std::string, 3>& logs() {
    static std::array<std::string, 3> texts;
    return texts;
}

bool tracing() {
    // Read once: setting KIVHOST_TRACE after the first logged line has no effect.
    static const bool enabled = std::getenv("KIVHOST_TRACE") != nullptr;
    return enabled;
}

void append(KIVHostLog log, const std::string& line) {
    HostLock lock(hostMutex());
    logs()[log] += line;
    logs()[log] += '\n';
    if (tracing()) std::fprintf(stderr, "KIVHost: %s\n", line.c_str());
}

}  // namespace

std::recursive_mutex& hostMutex() {
    // Recursive because code that holds it calls functions that lock again, as unregisterInterface
    // does with reportLine.
    static std::recursive_mutex mutex;
    return mutex;
}

void reportLine(const std::string& line) { append(KIVHostReportLog, line); }

void protocolViolation(const std::string& line) {
    append(KIVHostProtocolLog, line);
    append(KIVHostReportLog, "protocol violation: " + line);
}

void registrationLine(const std::string& line) { append(KIVHostRegistrationLog, line); }

std::string logText(KIVHostLog log) {
    HostLock lock(hostMutex());
    return logs().at(log);
}

void clearLog(KIVHostLog log) {
    HostLock lock(hostMutex());
    logs().at(log).clear();
}

}  // namespace kivhost
