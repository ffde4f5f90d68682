#pragma once

#include "lintel/ITSUnknown.h"

#include <windows.h>

#include <cstdint>
#include <vector>

namespace trellis {

// The panels shown: each a panel window and the view built for it, both kept
// until the panel is hidden or the host stops.
HWND showPanel(HINSTANCE module, std::uint32_t panelID);
void hidePanel(std::uint32_t panelID);
bool panelVisible(std::uint32_t panelID);
HWND panelWindow(std::uint32_t panelID);
// The panel's view, counted; null when the panel is not shown.
ITSUnknown* panelView(std::uint32_t panelID);
// The IDs of the shown panels, in the order they were first shown.
std::vector<std::uint32_t> shownPanelIDs();
// The view of the shown panel or open dialog in the window, counted; null for
// another window.
ITSUnknown* panelViewOfWindow(HWND window);
// The window of the shown panel whose view is the view's boss; null for none.
HWND panelWindowOfView(ITSUnknown* view);
// The window of the shown panel or open dialog whose view is the view's boss;
// null for none.
HWND windowOfView(ITSUnknown* view);

}  // namespace trellis
