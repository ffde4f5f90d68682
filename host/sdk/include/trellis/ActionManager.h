#pragma once

// The host's action manager and menu manager, for the actions and menus the
// loaded plug-ins' resources register. Menus are never drawn: a menu shown
// takes the answer a test queued (an action or none).
#include "lintel/TSGeometry.h"
#include "lintel/TSString.h"
#include "trellis/TrellisAPI.h"

#include <cstdint>

class IControlView;

// The action's state (kActionEnabled, kActionChecked) as its component gives
// it now, and the name it gives, translated; disabled for an unknown action.
TRELLIS_API std::int16_t UpdateActionState(std::uint32_t action, const TSPoint& mouse, IControlView* widget,
                                           TSString* name);
// Performs the action when its component enables it; kTrue when it ran.
TRELLIS_API bool16 PerformEnabledAction(std::uint32_t action, const TSPoint& mouse, IControlView* widget);
// Shows the menu of that path at the point (a context menu by its name, a
// panel's fly-out menu, a pop-up menu button's menu): the states of its
// actions are updated, and the chosen action, when enabled, is performed.
// Answers the action performed, or 0.
TRELLIS_API std::uint32_t ShowMenu(const char* menuPath, const TSPoint& where, IControlView* widget);
// The menu manager's claim: an action it claims is performed through it, not
// through its component's state. Its second test holds a claimed action back.
// The stand-in claims the actions tests claim, and records what it performs
// (with the value passed) instead of running anything.
TRELLIS_API bool16 MenuManagerClaims(std::uint32_t action);
TRELLIS_API bool16 MenuManagerHolds(std::uint32_t action);
TRELLIS_API void MenuManagerPerform(std::uint32_t action, std::int32_t value);
// Whether the Alt (Option) key is held.
TRELLIS_API bool16 IsOptionAltKeyPressed();
