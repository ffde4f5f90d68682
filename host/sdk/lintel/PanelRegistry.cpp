// The panel manager's registrations: the panels the loaded plug-ins' panel
// lists name, looked up by panel ID.
#include "Host.h"
#include "lintel/Panels.h"

namespace lintel {
namespace {

// The result points into the host's plug-in records, so it is good only as long as those stay
// unchanged.
const PanelEntry* findPanel(std::uint32_t panelID, PluginID* owner) {
    if (!Host::current()) return nullptr;
    for (const PluginRecord& record : Host::plugins()) {
        if (!record.loaded()) continue;
        for (const PanelEntry& panel : record.panels) {
            if (panel.panel != panelID) continue;
            if (owner) *owner = record.id();
            // The first match in plug-in order wins when two loaded plug-ins list the same panel
            // ID.
            return &panel;
        }
    }
    return nullptr;
}

}  // namespace
}  // namespace lintel

bool16 FindPanelRegistration(std::uint32_t panelID, PanelRegistration* found) {
    PluginID owner;
    const lintel::PanelEntry* panel = lintel::findPanel(panelID, &owner);
    // A null found just asks whether the panel is registered; for an unknown panel, *found is left
    // as it was.
    if (!panel || !found) return panel ? kTrue : kFalse;
    *found = {owner, panel->viewPlugin, panel->view, panel->icon};
    return kTrue;
}

TSString PanelTitle(std::uint32_t panelID) {
    const lintel::PanelEntry* panel = lintel::findPanel(panelID, nullptr);
    // The stored key is translated at each call; an unknown panel gives an empty title.
    return panel ? Translated(panel->titleKey.c_str()) : TSString();
}
