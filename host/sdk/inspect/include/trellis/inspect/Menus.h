#pragma once

// Host-only: menus are never drawn. A test queues the answer of the next menu
// shown (an action ID, or 0 for a menu dismissed), sets whether Alt is held,
// and sees which menus were shown.
#include "trellis/TrellisAPI.h"

#include <cstdint>

extern "C" {

TRELLIS_API void TrellisQueueMenuAnswer(std::uint32_t action);
TRELLIS_API std::int32_t TrellisPendingMenuAnswers();
TRELLIS_API void TrellisClearMenuAnswers();
// The menus shown since the last clear, by path (UTF-8, valid until the next clear).
TRELLIS_API std::int32_t TrellisShownMenuCount();
TRELLIS_API const char* TrellisShownMenuAt(std::int32_t index);
TRELLIS_API void TrellisClearShownMenus();
TRELLIS_API void TrellisSetAltKey(std::int16_t held);
// The menu manager claims the action from now on; `held`: its second test
// holds it back. Clearing forgets the claims and what was performed.
TRELLIS_API void TrellisClaimMenuAction(std::uint32_t action, std::int16_t held);
TRELLIS_API void TrellisClearMenuClaims();
// The actions the menu manager performed, oldest first, with their values;
// 0 for an index it does not hold.
TRELLIS_API std::int32_t TrellisMenuPerformedCount();
TRELLIS_API std::int16_t TrellisMenuPerformedAt(std::int32_t index, std::uint32_t* action, std::int32_t* value);
// Opens the fly-out menu of a shown panel, the one its view names (0x617), as
// a click on the panel's menu button would; answers the action performed, or 0
// when the panel is not shown, names no menu or nothing was chosen.
TRELLIS_API std::uint32_t TrellisShowPanelMenu(std::uint32_t panelID);
}
