#pragma once

// The menu a widget opens, by its path in the menus the plug-ins register: a
// panel's fly-out menu (interface 0x617 of the panel) and the menu of a
// pop-up menu button (0x68B). Both read their path from the widget's view.
#include "lintel/ITSUnknown.h"
#include "lintel/TSString.h"

class IMenuNameData : public ITSUnknown {
public:
    static constexpr TSIID kPanelMenuIID{0x617};
    static constexpr TSIID kPopupMenuIID{0x68B};

    // Empty when the widget names no menu.
    virtual TSString GetMenuName() const = 0;
    virtual void SetMenuName(const TSString& name) = 0;

protected:
    ~IMenuNameData() = default;
};
