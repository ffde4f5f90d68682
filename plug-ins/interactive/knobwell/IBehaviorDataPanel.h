#pragma once

// What the plug-in adds to every action kind's class (0x15901): the kind's
// data panel, the view the Buttons panel shows below its actions list while an
// action of the kind is selected.
#include "lintel/ITSUnknown.h"

#include <cstdint>

class IControlView;

class IBehaviorDataPanel : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x15901};
    // A new view of the kind's panel, counted; null when the host cannot make
    // it. The view follows the session's locale, which `locale` names; the
    // interface argument is not used.
    virtual IControlView* CreatePanelView(std::uint32_t locale, TSIID unused) = 0;

protected:
    ~IBehaviorDataPanel() = default;
};
