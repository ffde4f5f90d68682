#pragma once

#include <windows.h>

#include <functional>

namespace tolvo::testing {

// Runs the thread's message loop with GetMessageW and DispatchMessageW until
// done answers true or the limit passes; answers done's last answer. A timer
// of its own wakes the loop at the limit, so a loop with nothing else to do
// cannot wait for ever.
inline bool& pumpLimitPassed() {
    static bool passed = false;
    return passed;
}

inline void CALLBACK passPumpLimit(HWND, UINT, UINT_PTR, DWORD) { pumpLimitPassed() = true; }

inline bool pumpMessagesUntil(const std::function<bool()>& done, DWORD limitMilliseconds) {
    bool& expired = pumpLimitPassed();
    expired = false;
    const UINT_PTR guard = ::SetTimer(nullptr, 0, limitMilliseconds, passPumpLimit);
    while (!done() && !expired) {
        MSG message;
        if (::GetMessageW(&message, nullptr, 0, 0) <= 0) break;
        ::DispatchMessageW(&message);
    }
    ::KillTimer(nullptr, guard);
    return done();
}

// Pumps messages for the whole time given.
inline void pumpMessagesFor(DWORD milliseconds) {
    pumpMessagesUntil([] { return false; }, milliseconds);
}

}  // namespace tolvo::testing
