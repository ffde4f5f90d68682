/*
 * Plays a help client for tests. The two client calls each append a line to a log and return an
 * answer set beforehand, while the test calls read the log, set the answers or reset everything.
 * They share one state for the process, and each holds its lock throughout.
 */
#define THCLIENT_BUILDING
#include "thclient/HelpClientLog.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

namespace {

struct ClientState {
    std::mutex lock;
    std::string log;
    int initAnswer = 0;
    int displayAnswer = 0;
    bool started = false;
};

ClientState& state() {
    static ClientState s;
    return s;
}

std::string shown(const char* text) { return text ? text : "(null)"; }

}  // namespace

THCLIENT_API int __cdecl InitializeTolvoHelpClient(const char* product, const char* locale, int mode) {
    auto& s = state();
    std::lock_guard guard(s.lock);
    s.log += "init " + shown(product) + " " + shown(locale) + " " + std::to_string(mode) + "\n";
    // Decided anew on each call, so a failing start after a good one leaves the client stopped.
    s.started = s.initAnswer == 0;
    return s.initAnswer;
}

THCLIENT_API int __cdecl DisplayTolvoHelpClientPage(const char* page) {
    auto& s = state();
    std::lock_guard guard(s.lock);
    s.log += "page " + shown(page) + "\n";
    // A page shows only in a started client; the stand-in never opens a window.
    if (!s.started) return 1;
    return s.displayAnswer;
}

THCLIENT_API int __cdecl ThclientTestReadLog(char* buffer, int size) {
    auto& s = state();
    std::lock_guard guard(s.lock);
    if (buffer && size > 0) {
        // One byte is kept for the terminator: size 5 copies at most 4 characters. The full length
        // is returned either way, so a call with a null buffer tells how much room is needed, less
        // the terminator.
        const auto n = std::min<std::size_t>(s.log.size(), static_cast<std::size_t>(size - 1));
        std::memcpy(buffer, s.log.data(), n);
        buffer[n] = '\0';
    }
    return static_cast<int>(s.log.size());
}

// Changes later answers only; whether the client is started stays as the last initialization left
// it.
THCLIENT_API void __cdecl ThclientTestSetAnswers(int initAnswer, int displayAnswer) {
    auto& s = state();
    std::lock_guard guard(s.lock);
    s.initAnswer = initAnswer;
    s.displayAnswer = displayAnswer;
}

THCLIENT_API void __cdecl ThclientTestReset() {
    auto& s = state();
    std::lock_guard guard(s.lock);
    s.log.clear();
    s.initAnswer = s.displayAnswer = 0;
    s.started = false;
}
