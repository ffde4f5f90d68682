// The selection extensions of the loaded plug-ins, built on demand as bosses
// of the selection class that answer only the extension interface.
#include "Boss.h"
#include "Host.h"
#include "lintel/ISelectionExtension.h"

#include <algorithm>

namespace lintel {
namespace {

// In load order, so a plug-in's extensions come after those of the plug-ins it
// needs, whatever order the plug-ins were listed in.
std::vector<ImplementationID> extensionsOf(ClassID selectionClass) {
    std::vector<const PluginRecord*> loaded;
    for (const auto& record : Host::plugins())
        if (record.loaded()) loaded.push_back(&record);
    std::sort(loaded.begin(), loaded.end(), [](auto* a, auto* b) { return a->loadOrder < b->loadOrder; });
    std::vector<ImplementationID> found;
    for (const PluginRecord* record : loaded) {
        for (const auto& extensions : record->selectionExtensions)
            if (extensions.hostClass == selectionClass)
                for (const auto& pair : extensions.pairs) found.push_back(pair.second);
    }
    return found;
}

}  // namespace
}  // namespace lintel

std::int32_t CountSelectionExtensions(ClassID selectionClass) {
    return static_cast<std::int32_t>(lintel::extensionsOf(selectionClass).size());
}

ISelectionExtension* QuerySelectionExtension(ClassID selectionClass, std::int32_t index) {
    lintel::Host* host = lintel::Host::current();
    const auto found = lintel::extensionsOf(selectionClass);
    if (!host || index < 0 || static_cast<std::size_t>(index) >= found.size()) return nullptr;
    const lintel::InterfacePairs pairs{{kSelectionExtensionIID, found[static_cast<std::size_t>(index)]}};
    lintel::Boss* boss = lintel::Boss::create(selectionClass, pairs, host->implementations());
    if (!boss) return nullptr;
    auto* extension = static_cast<ISelectionExtension*>(boss->QueryInterface(kSelectionExtensionIID));
    boss->Release();
    return extension;
}
