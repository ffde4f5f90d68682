#include "PanelWindow.h"

#include "lintel/InterfaceColors.h"
#include "trellis/inspect/PanelWindows.h"

namespace trellis {
namespace {

int openPanels = 0;

void paintFace(HDC dc, const RECT& area) {
    const InterfaceColor face = kInterfacePanelFace;
    HBRUSH brush = CreateSolidBrush(RGB(face.red, face.green, face.blue));
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

LRESULT CALLBACK panelProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        ++openPanels;
        return 0;
    case WM_NCDESTROY:
        --openPanels;
        break;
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
        paintFace(reinterpret_cast<HDC>(wParam), client);
        return 0;
    }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

bool registerPanelWindowClass(HINSTANCE module) {
    WNDCLASSEXW windowClass{sizeof windowClass};
    if (GetClassInfoExW(module, kTrellisPanelWindowClass, &windowClass)) return true;
    windowClass = {sizeof windowClass};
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
    AdjustWindowRectEx(&outer, style, FALSE, extendedStyle);
    HWND window = CreateWindowExW(extendedStyle, kTrellisPanelWindowClass, title.c_str(), style,
                                  CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left,
                                  outer.bottom - outer.top, nullptr, nullptr, module, nullptr);
    if (window) ShowWindow(window, SW_SHOWNOACTIVATE);
    return window;
}

int panelWindowCount() { return openPanels; }

}  // namespace trellis
