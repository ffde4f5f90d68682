#pragma once

#include "ImplementationTable.h"
#include "lintel/IPlugIn.h"
#include "lintel/inspect/HostControl.h"
#include "resources/HostResources.h"

#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace lintel {

// What the host knows of one plug-in file, from identification to unloading.
struct PluginRecord {
    std::wstring path;
    std::string file;  // name without folder, UTF-8
    VersionResource version;
    std::vector<Dependency> dependencies;
    std::vector<std::uint32_t> dependencyIDs;
    LintelPluginState state = kLintelPluginFound;
    std::string error;
    int loadOrder = -1;
    HMODULE module = nullptr;
    IPlugIn* plugin = nullptr;
    bool16 firstQuery = kFalse;
    bool16 secondQuery = kFalse;
    std::vector<Implementation> registered;  // in arrival order
    std::vector<LintelRegistration> received;
    // The text resources by resource ID.
    std::map<std::uint32_t, std::vector<ErrorString>> errorTables;
    std::map<std::uint32_t, LocaleIndex> localeIndexes;
    std::map<std::uint32_t, StringTable> stringTables;
    // The panels its panel lists register, in resource and list order.
    std::vector<PanelEntry> panels;
    // The menu entries and actions of its menus and actions resources, those a
    // locale index chooses for the session's feature set in place of the index.
    std::vector<MenuEntry> menus;
    std::vector<ActionEntry> actions;
    // The tips its tips resources give, by widget ID (first resource wins).
    std::map<std::uint32_t, std::string> tips;
    // Its selection extensions, in resource order.
    std::vector<SelectionExtensions> selectionExtensions;
    // Its class table and aliases, held from its load until every plug-in has
    // registered, when the host resolves them and builds its classes.
    std::vector<ClassRecord> classes;
    std::vector<ImplementationAlias> aliases;

    PluginID id() const { return version.plugin; }
    bool loaded() const {
        return state == kLintelPluginLoaded || state == kLintelPluginStarted ||
               state == kLintelPluginNotStarted;
    }
    void refuse(std::string why) {
        state = kLintelPluginRefused;
        error = std::move(why);
    }
};

}  // namespace lintel
