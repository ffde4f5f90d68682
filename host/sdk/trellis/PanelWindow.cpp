/*
 * Opens windows of the panel class, whose procedure paints the panel face, counts the existing
 * windows and logs clicks and child notices for each window. WM_NCDESTROY undoes what a window
 * added: its count, its log and its place in the plug-in list. Windows opened for plug-ins go into
 * that list as well, which a callback empties before the host stops.
 */
#include "PanelWindow.h"

#include "lintel/InterfaceColors.h"
#include "lintel/inspect/HostControl.h"
#include "trellis/inspect/PanelWindows.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace trellis {
namespace {

// Changed only by the window procedure, so it follows the windows that exist, whoever destroys
// them.
int openPanels = 0;

std::map<HWND, std::vector<std::string>>& messageLogs() {
    static std::map<HWND, std::vector<std::string>> logs;
    return logs;
}

std::vector<HWND>& pluginWindows() {
    static std::vector<HWND> windows;
    return windows;
}

// Whether the running host will close the plug-in windows before it stops.
bool closedAtStop = false;

void closePluginWindows() {
    // Cleared so that a plug-in window opened in a later run of the host registers the callback
    // again.
    closedAtStop = false;
    // The list is swapped out first because DestroyWindow sends WM_NCDESTROY, whose handler erases
    // from pluginWindows while this loop runs.
    for (HWND window : std::exchange(pluginWindows(), {}))
        if (IsWindow(window)) DestroyWindow(window);
}

// A child's control notice, by the child's ID and the notice code; a click,
// by the message and the point.
void logChildMessage(HWND panel, const char* kind, long long first, long long second,
                     std::optional<long long> third = std::nullopt) {
    // A left press (message 513) at 12, 7 becomes "mouse 513 12 7"; a notice with code 0 from
    // child 5 becomes "command 5 0".
    std::string line = std::string(kind) + " " + std::to_string(first) + " " + std::to_string(second);
    if (third) line += " " + std::to_string(*third);
    messageLogs()[panel].push_back(std::move(line));
}

void paintFace(HDC dc, const RECT& area) {
    const InterfaceColor face = kInterfacePanelFace;
    HBRUSH brush = CreateSolidBrush(RGB(face.red, face.green, face.blue));
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

// The range test takes in presses, releases and double clicks of the left, right and middle
// buttons, but neither moves nor wheel turns. The coordinates pass through short to keep their
// sign: -3 would otherwise be logged as 65533. A logged message still goes on to DefWindowProcW.
LRESULT CALLBACK panelProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Clicks a child leaves to its panel come here at the panel's coordinates.
    if (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK)
        logChildMessage(window, "mouse", message, static_cast<short>(LOWORD(lParam)),
                        static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_CREATE:
        ++openPanels;
        return 0;
    case WM_NCDESTROY:
        --openPanels;
        // WM_NCDESTROY is the last message a window receives, so no later message brings the
        // erased log back.
        messageLogs().erase(window);
        std::erase(pluginWindows(), window);
        break;
    case WM_COMMAND:
        // A zero lParam means a menu or an accelerator sent the command, not a child control, so
        // it is not logged.
        if (lParam) logChildMessage(window, "command", LOWORD(wParam), HIWORD(wParam));
        break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header) logChildMessage(window, "notify", static_cast<unsigned>(header->idFrom), header->code);
        break;
    }
    case WM_GETMINMAXINFO:
        // A panel is as small as its view: no minimum for the caption's sake.
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {1, 1};
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the paint covers the whole client area
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        paintFace(dc, client);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_PRINTCLIENT: {
        RECT client;
        GetClientRect(window, &client);
        // WM_PRINTCLIENT passes the device context in wParam; painting here gives a printed
        // picture the same face as the screen.
        paintFace(reinterpret_cast<HDC>(wParam), client);
        return 0;
    }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

bool registerPanelWindowClass(HINSTANCE module) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // Registering the same class twice for one module fails, so a class already there counts as
    // success and the call may be repeated.
    if (GetClassInfoExW(module, kTrellisPanelWindowClass, &windowClass)) return true;
    windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = panelProcedure;
    windowClass.hInstance = module;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = kTrellisPanelWindowClass;
    return RegisterClassExW(&windowClass) != 0;
}

// The outer size is chosen so that the client area has the size asked for.
HWND openPanelWindow(HINSTANCE module, const std::wstring& title, int width, int height) {
    if (!registerPanelWindowClass(module)) return nullptr;
    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    constexpr DWORD extendedStyle = WS_EX_TOOLWINDOW;
    RECT outer{0, 0, width, height};
    // Grows the rectangle outwards, which can make left and top negative; the outer size is
    // therefore the difference of the edges, not right and bottom.
    AdjustWindowRectEx(&outer, style, FALSE, extendedStyle);
    HWND window = CreateWindowExW(extendedStyle, kTrellisPanelWindowClass, title.c_str(), style,
                                  CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left,
                                  outer.bottom - outer.top, nullptr, nullptr, module, nullptr);
    if (window) ShowWindow(window, SW_SHOWNOACTIVATE);
    return window;
}

int panelWindowCount() { return openPanels; }

HWND openPluginWindow(HINSTANCE module, const std::wstring& title, int width, int height) {
    HWND window = openPanelWindow(module, title, width, height);
    if (!window) return nullptr;
    // One callback covers all plug-in windows of a run. While the host is not running none is
    // registered, but the window is still listed.
    if (!closedAtStop && LintelHostRunning()) {
        LintelCallBeforeStop(closePluginWindows);
        closedAtStop = true;
    }
    pluginWindows().push_back(window);
    return window;
}

// The reference points into the log map, so it must not be used after the panel is destroyed. A
// panel that has logged nothing gets the shared empty list.
const std::vector<std::string>& childMessages(HWND panel) {
    static const std::vector<std::string> none;
    const auto found = messageLogs().find(panel);
    return found == messageLogs().end() ? none : found->second;
}

}  // namespace trellis
