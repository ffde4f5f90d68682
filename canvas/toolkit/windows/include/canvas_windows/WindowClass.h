#pragma once

#include <windows.h>

namespace zelui::ui {

// The class of every toolkit window.
inline constexpr wchar_t kToolkitWindowClass[] = L"BrantleLord - Window Class";
// The same procedure with a drop shadow, for pop-ups only: a shadow added to the
// shared class would fall on every toolkit window made after the first pop-up.
inline constexpr wchar_t kPopupWindowClass[] = L"BrantleLord - Popup Window Class";

// The module this library is linked into: the canvas DLL, or a test program.
HINSTANCE ToolkitModule();
// Both classes, with double clicks; a class already registered stays as it is.
void RegisterToolkitWindowClasses();

}  // namespace zelui::ui
