#pragma once

#include "lintel/LintelAPI.h"
#include "lintel/TSString.h"
#include "lintel/ids.h"

#include <cstdint>

// A panel the panel lists of the loaded plug-ins registered with the panel
// manager: whose list it came from, the view that fills it, its title (the
// title key translated for the session) and its icon.
struct PanelRegistration {
    PluginID owner;
    PluginID viewPlugin;
    std::uint32_t view = 0;
    std::uint32_t icon = 0;
};

// kTrue and the registration when a loaded plug-in registered the panel.
LINTEL_API bool16 FindPanelRegistration(std::uint32_t panelID, PanelRegistration* found);
// The panel's title for the session's locale; empty for an unknown panel.
LINTEL_API TSString PanelTitle(std::uint32_t panelID);
