#pragma once

#include "PluginRecord.h"

#include <set>
#include <vector>

namespace lintel {

class Host;

// The plug-in files beside the program: <exe folder>\Plug-Ins\*.dll.
std::vector<std::wstring> defaultPluginFiles();

// Reads version and dependencies with the file loaded as data, running none of
// its code; a fault refuses the plug-in.
void identify(PluginRecord& record);
// The order to load in, dependencies first; refuses plug-ins whose dependencies
// are missing, refused or circular, and second users of a plug-in ID. The host's
// own plug-ins count as present.
std::vector<PluginRecord*> dependencyOrder(std::vector<PluginRecord>& records,
                                           const std::set<PluginID>& hostPlugins);

// Loads, identifies, registers and checks one plug-in, and reads its class
// resources; on any fault it is refused and unloaded, and nothing of it stays
// in the host's tables.
void load(Host& host, PluginRecord& record, int order);
// Once every plug-in in the order has registered: refuses (and unloads) each
// loaded one whose classes, aliases or selection extensions name an
// implementation nobody registered, or that depends on a refused one, until
// none is left to refuse, then builds the others' classes in load order. A
// plug-in may name what one loaded after it registers, as in a real host.
void resolveClasses(Host& host, const std::vector<PluginRecord*>& order);
void startUp(Host& host, PluginRecord& record);
void shutDown(PluginRecord& record);
void unload(PluginRecord& record);

}  // namespace lintel
