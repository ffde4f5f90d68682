#pragma once

// Small operations the plug-in's panels, observers and dialogs share.
#include "lintel/ITSUnknown.h"
#include "trellis/IPanelControlData.h"

#include <cstdint>

namespace knobwell {

// One counter for the whole plug-in: an observer that finds it busy ignores a
// change, so a change one panel observer makes while it updates widgets is not
// handled again by another (or by itself).
class PanelUpdateGuard {
public:
    static void Enter();
    static void Leave();
    static bool Busy();
};

// Holds the guard for its lifetime.
class PanelUpdateScope {
public:
    PanelUpdateScope() { PanelUpdateGuard::Enter(); }
    ~PanelUpdateScope() { PanelUpdateGuard::Leave(); }
    PanelUpdateScope(const PanelUpdateScope&) = delete;
    PanelUpdateScope& operator=(const PanelUpdateScope&) = delete;
};

// Enables (with redraw) or disables the widget with the ID anywhere in the
// panel; nothing when the panel has no such widget.
void EnableWidgetByID(IPanelControlData* panel, bool16 enable, WidgetID widget);

// The number of the event chosen in the Buttons panel's Event list, found from
// any widget of the panel; -1 when nothing is chosen or there is no list.
std::int32_t GetSelectedEventNumber(ITSUnknown* fromWidget);

}  // namespace knobwell
