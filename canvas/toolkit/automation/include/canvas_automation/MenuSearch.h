#pragma once

#include <windows.h>

#include <deque>
#include <string>

namespace zelui::utility {
class OS_Menu;
}

namespace zelui::automateui {

using MenuItemPath = std::deque<std::u16string>;

// The texts from the menu down to the item with the command, searched depth first
// by position; false when no item has it.
bool FindMenuItemPath(HMENU menu, unsigned commandId, MenuItemPath& path);
bool FindMenuItemPath(zelui::utility::OS_Menu* menu, unsigned commandId, MenuItemPath& path);

// The text of an item by position; empty when it has none.
std::u16string MenuItemText(HMENU menu, int position);

}  // namespace zelui::automateui
