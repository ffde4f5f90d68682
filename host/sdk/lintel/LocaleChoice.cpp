/*
 * Finds the loaded plug-in with the given identifier, looks up the requested locale index in it
 * and picks the table for the host's locale, answering 0 when any of these steps finds nothing.
 */
#include "lintel/LocaleChoice.h"

#include "Host.h"
#include "Translation.h"

#include <algorithm>

std::uint32_t ChooseLocalizedResource(PluginID plugin, std::uint32_t localeIndexID) {
    const lintel::Host* host = lintel::Host::current();
    if (!host) return 0;
    const auto& plugins = lintel::Host::plugins();
    const auto record =
        std::find_if(plugins.begin(), plugins.end(), [&](const lintel::PluginRecord& candidate) {
            return candidate.id() == plugin && candidate.loaded();
        });
    if (record == plugins.end()) return 0;
    const auto index = record->localeIndexes.find(localeIndexID);
    if (index == record->localeIndexes.end()) return 0;
    return lintel::chooseTable(index->second, host->locale()).value_or(0);
}
