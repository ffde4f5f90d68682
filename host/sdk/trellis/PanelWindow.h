#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace trellis {

// The host's panel window: a real top-level window that paints the panel face.
bool registerPanelWindowClass(HINSTANCE module);
HWND openPanelWindow(HINSTANCE module, const std::wstring& title, int width, int height);
int panelWindowCount();
// Panel windows opened for plug-ins (not for registered panels) belong to the
// session: each is closed before the host stops.
HWND openPluginWindow(HINSTANCE module, const std::wstring& title, int width, int height);
// What child windows sent a panel window, one line per message; empty once the
// window is gone.
const std::vector<std::string>& childMessages(HWND panel);

}  // namespace trellis
