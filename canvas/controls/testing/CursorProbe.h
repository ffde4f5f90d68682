#pragma once

#include <windows.h>

namespace controls_testing {

// The cursor the window sets with the pointer at a client point, as on a move.
inline HCURSOR CursorShownAt(HWND window, POINT client) {
    ClientToScreen(window, &client);
    SetCursorPos(client.x, client.y);
    SetCursor(nullptr);
    SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return GetCursor();
}

// A cursor resource of the test program.
inline HCURSOR ModuleCursor(int id) { return LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id)); }

}  // namespace controls_testing
