#pragma once

#include <windows.h>

namespace zelui::ui {

// Prints the visible child windows of `parent` into `deviceContext`, whose origin
// is the parent's client origin: each child erases and prints its client area
// at its place, clipped to that area and to the parent's, bottom of the z-order
// first, then its own children likewise. The system's default printing leaves
// child windows out, so a picture of a window would show holes where native
// controls sit. `flags` are the WM_PRINT flags asked for.
void PrintChildWindows(HWND parent, HDC deviceContext, LPARAM flags);

}  // namespace zelui::ui
