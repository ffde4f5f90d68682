/*
 * Finds the texts that lead from a menu down to the item with a given command id, for Win32 and
 * toolkit menus alike. One template walks either kind through a small adapter, and the path
 * doubles as its stack. Win32 texts come from MenuItemText.
 */
#include "canvas_automation/MenuSearch.h"

#include "canvas_utility/OS_Menu.h"

namespace zelui::automateui {

namespace {

// One depth-first search for both kinds of menu.
template <typename Menu, typename Ops>
bool search(Menu menu, unsigned commandId, MenuItemPath& path, const Ops& ops) {
    // On true the path ends with the item found; on false it is as it was on entry, since each
    // failed step pops its own text.
    if (!menu) return false;
    for (int position = 0, count = ops.count(menu); position < count; ++position) {
        path.push_back(ops.text(menu, position));
        // An item with a submenu is searched, and its own id isn't compared.
        if (Menu submenu = ops.submenu(menu, position)) {
            if (search(submenu, commandId, path, ops)) return true;
        } else if (ops.id(menu, position) == commandId) {
            return true;
        }
        path.pop_back();
    }
    return false;
}

struct Win32Ops {
    int count(HMENU menu) const { return GetMenuItemCount(menu); }
    std::u16string text(HMENU menu, int position) const { return MenuItemText(menu, position); }
    HMENU submenu(HMENU menu, int position) const { return GetSubMenu(menu, position); }
    unsigned id(HMENU menu, int position) const { return GetMenuItemID(menu, position); }
};

struct ToolkitOps {
    using Menu = zelui::utility::OS_Menu*;
    int count(Menu menu) const { return menu->GetItemCount(); }
    std::u16string text(Menu menu, int position) const { return menu->GetItemTextAtPosition(position); }
    Menu submenu(Menu menu, int position) const { return menu->GetSubmenuAtPosition(position); }
    unsigned id(Menu menu, int position) const { return menu->GetItemIdAtPosition(position); }
};

}  // namespace

std::u16string MenuItemText(HMENU menu, int position) {
    wchar_t text[512] = {};
    // Text past 511 characters is cut to fit the buffer, and a length of 0 gives an empty string.
    const int length = GetMenuStringW(menu, position, text, 512, MF_BYPOSITION);
    return std::u16string(text, text + (length > 0 ? length : 0));
}

bool FindMenuItemPath(HMENU menu, unsigned commandId, MenuItemPath& path) {
    return search(menu, commandId, path, Win32Ops{});
}

bool FindMenuItemPath(zelui::utility::OS_Menu* menu, unsigned commandId, MenuItemPath& path) {
    return search(menu, commandId, path, ToolkitOps{});
}

}  // namespace zelui::automateui
