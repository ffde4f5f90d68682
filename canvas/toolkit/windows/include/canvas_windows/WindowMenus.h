#pragma once

#include "canvas_nodes/UI_Node.h"

#include <windows.h>

namespace zelui::utility {
class OS_Menu;
}

namespace zelui::ui {

// Tracks the menu at a point in the node's coordinates, with tool tips suspended,
// and answers the chosen command, 0 for none. Only Win32 menus can be shown; any
// other reports "Invalid type conversion.".
unsigned ShowContextMenu(zelui::utility::OS_Menu* menu, UI_Node* node, const PointT<float>& point);
// Opens the menu below a rectangle in the node's coordinates, keeping the rectangle
// uncovered, right-aligned where it would run off the monitor's work area. Answers
// the chosen command, 0 for none, -1 when no monitor lies under the cursor.
int ShowDropDownMenu(zelui::utility::OS_Menu* menu, UI_Node* node, const RectF& rect);
// The menu being tracked now, or null.
HMENU GetTrackedMenu();

}  // namespace zelui::ui
