#pragma once

#include "lintel/LintelAPI.h"
#include "lintel/TSString.h"
#include "lintel/ids.h"

#include <cstdint>

// The actions the loaded plug-ins' actions resources register: the component
// class that performs one, its name key, its enabling word and the selection
// interface it needs.
struct ActionRegistration {
    PluginID owner;
    ClassID component;
    std::uint32_t enabling = 0;
    TSIID selectionInterface;
};

// One entry of a menu as the loaded plug-ins' menus resources build it.
enum MenuEntryKind : std::int16_t { kMenuAction = 0, kMenuSeparator = 1, kMenuSubmenu = 2 };
struct MenuEntryRecord {
    std::int16_t kind = kMenuAction;
    std::uint32_t action = 0;  // 0 for separators and submenus
    double position = 0;
    TSString text;  // the action's name or the submenu's, translated; empty for a separator
};

// kTrue and the registration when a loaded plug-in registered the action.
LINTEL_API bool16 FindActionRegistration(std::uint32_t action, ActionRegistration* found);
// The action's name for the session's locale; empty for an unknown action.
LINTEL_API TSString ActionName(std::uint32_t action);
// The entries of the menu with this path ("Main:&Object:$$$/Menu/Interactive",
// a context menu's or a pop-up's name), by position; entries of equal position
// keep the plug-ins' load order and their resource order.
LINTEL_API std::int32_t MenuEntryCount(const char* menuPath);
LINTEL_API bool16 MenuEntryAt(const char* menuPath, std::int32_t index, MenuEntryRecord* entry);
