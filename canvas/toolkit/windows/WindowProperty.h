#pragma once

#include <windows.h>

namespace zelui::ui {

class OS_Window;

// The window property that leads from a window to its node.
inline constexpr wchar_t kWindowProperty[] = L"zelui::ui::OS_Window::property";

// The window nodes of this thread that hold a window. Any process may set a window
// property, so the property's value is followed only when it names one of these.
void RegisterAttachedWindow(const OS_Window* node);
void UnregisterAttachedWindow(const OS_Window* node);
bool IsAttachedWindow(const OS_Window* node);

// The windows this thread's nodes hold, by handle: how a window leads to its
// node. The property stays on the window for outside readers.
void RegisterAttachedHandle(HWND window, OS_Window* node);
void UnregisterAttachedHandle(HWND window, const OS_Window* node);

}  // namespace zelui::ui
