#pragma once

#include "lintel/ITSUnknown.h"
#include "lintel/LintelAPI.h"

#include <cstdint>

// A view built from a plug-in's view resource: a new transient boss of the
// view's root class, each of whose interfaces named by a block has read that
// block through its ReadWrite. When a locale index of views has the ID, the
// session's locale chooses the view; otherwise the view of that ID is taken.
// Null, with the reason in the host's log, when the plug-in is not loaded, no
// view suits, the resource is damaged, or a block is refused or not read whole.
LINTEL_API ITSUnknown* CreateViewFromResource(PluginID plugin, std::uint32_t viewID, TSIID iid);
