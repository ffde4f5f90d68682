#pragma once

#include "tolvotamsel/StandIn.h"

#include <windows.h>

namespace player_testing {

// A player window of the stand-in inside a host panel window, as a host shows
// a movie; both end with the panel.
inline HWND createPanel() {
    return CreateWindowExW(0, L"STATIC", L"panel", WS_OVERLAPPED, 0, 0, 200, 200, nullptr, nullptr, nullptr,
                           nullptr);
}

inline HWND createPlayerIn(HWND panel) { return panel ? TolvoTamselCreatePlayer(panel) : nullptr; }

}  // namespace player_testing
