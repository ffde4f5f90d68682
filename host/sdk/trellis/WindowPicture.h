#pragma once

#include <windows.h>

#include <string>

namespace trellis {

// The window's client area painted into a 32-bit bitmap through
// WM_PRINTCLIENT and written as a PNG file: all of it, or the part of it
// inside `area` (client coordinates); false, writing nothing, when that part
// is empty.
bool renderWindowPNG(HWND window, const std::wstring& path, const RECT* area = nullptr);

}  // namespace trellis
