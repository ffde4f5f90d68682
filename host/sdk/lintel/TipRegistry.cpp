// Widgets' tips from the loaded plug-ins' tips resources.
#include "Host.h"
#include "lintel/Tips.h"

// The first loaded plug-in in the host's order with a tip for the ID wins; without a host or a tip
// the string is empty.
TSString WidgetTipText(std::uint32_t widgetID) {
    if (!lintel::Host::current()) return TSString();
    for (const lintel::PluginRecord& record : lintel::Host::plugins()) {
        if (!record.loaded()) continue;
        if (const auto tip = record.tips.find(widgetID); tip != record.tips.end())
            return Translated(tip->second.c_str());
    }
    return TSString();
}
