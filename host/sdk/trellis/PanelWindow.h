#pragma once

#include <windows.h>

#include <string>

namespace trellis {

// The host's panel window: a real top-level window that paints the panel face.
bool registerPanelWindowClass(HINSTANCE module);
HWND openPanelWindow(HINSTANCE module, const std::wstring& title, int width, int height);
int panelWindowCount();

}  // namespace trellis
