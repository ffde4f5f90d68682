#pragma once

// Resources a plug-in keeps per locale, chosen through one of its locale
// indexes (503) as the host chooses views and string tables: the entry of
// the session's feature set and language, else of its feature set for any
// language, else the one for any of both.
#include "lintel/LintelAPI.h"
#include "lintel/ids.h"

#include <cstdint>

// The resource ID the index chooses for the session's locale; 0 when no host
// runs, the plug-in is not loaded, it has no such index or the index chooses
// nothing for the locale.
LINTEL_API std::uint32_t ChooseLocalizedResource(PluginID plugin, std::uint32_t localeIndexID);
