#pragma once

#include <windows.h>

#include <string>

namespace trellis {

// The window's client area painted into a 32-bit bitmap through
// WM_PRINTCLIENT and written as a PNG file.
bool renderWindowPNG(HWND window, const std::wstring& path);

}  // namespace trellis
