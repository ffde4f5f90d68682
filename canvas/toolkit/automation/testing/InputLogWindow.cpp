/*
 * Logs the input messages that reach a real window, so that synthetic input can be checked by what
 * the system delivered. The constructor creates the window, ties it to the object through its user
 * data and then takes the focus; the window procedure finds the object there and appends to its
 * log. The log grows only while the owning thread dispatches messages.
 */
#include "testing/InputLogWindow.h"

#include <windowsx.h>

namespace automation_testing {

namespace {

constexpr wchar_t kClassName[] = L"AutomationInputLog";

std::string point(char tag, LPARAM lParam) {
    return tag + ("(" + std::to_string(GET_X_LPARAM(lParam)) + "," + std::to_string(GET_Y_LPARAM(lParam)) + ")");
}

}  // namespace

InputLogWindow::InputLogWindow(RECT screen) {
    // A function-local static, so the class is registered once however many windows are made.
    static const ATOM registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &InputLogWindow::procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClassName;
        return RegisterClassW(&windowClass);
    }();
    (void)registered;
    window_ = CreateWindowExW(0, kClassName, L"log", WS_POPUP | WS_VISIBLE, screen.left, screen.top,
                              screen.right - screen.left, screen.bottom - screen.top, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    // Set after creation, so messages sent during CreateWindowExW find a null pointer and go
    // unlogged.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetForegroundWindow(window_);
    SetFocus(window_);
}

// The log outlives this body, so messages sent during destruction can still be appended.
InputLogWindow::~InputLogWindow() { DestroyWindow(window_); }

LRESULT CALLBACK InputLogWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<InputLogWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self) {
        switch (message) {
        case WM_KEYDOWN:
        // The SYS variants arrive for keys pressed with Alt held, and are logged alike.
        case WM_SYSKEYDOWN: self->log.push_back("D" + std::to_string(wParam)); break;
        case WM_KEYUP:
        case WM_SYSKEYUP: self->log.push_back("U" + std::to_string(wParam)); break;
        case WM_LBUTTONDOWN: self->log.push_back(point('L', lParam)); break;
        case WM_LBUTTONUP: self->log.push_back(point('l', lParam)); break;
        case WM_RBUTTONDOWN: self->log.push_back(point('R', lParam)); break;
        case WM_RBUTTONUP: self->log.push_back(point('r', lParam)); break;
        case WM_MOUSEWHEEL: self->log.push_back("W" + std::to_string(GET_WHEEL_DELTA_WPARAM(wParam))); break;
        default: break;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace automation_testing
