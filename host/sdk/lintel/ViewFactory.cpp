// Views from plug-ins' view resources: the resource chosen for the locale, its
// root class built, and each block handed to its interface's read-write
// callback, which has to read the block whole; a widget view then gets its
// Init with the ID and frame it read and the view's resource ID.
#include "Host.h"
#include "HostLog.h"
#include "ModuleResources.h"
#include "PersistentData.h"
#include "lintel/HostResourceTypes.h"
#include "lintel/ViewResources.h"
#include "resources/ByteReader.h"
#include "trellis/IControlView.h"

#include <algorithm>

namespace lintel {
namespace {

struct ViewRefused {
    std::string why;
};

const PluginRecord& loadedPlugin(PluginID plugin) {
    const auto& plugins = Host::plugins();
    const auto found = std::find_if(plugins.begin(), plugins.end(), [&](const PluginRecord& record) {
        return record.id() == plugin && record.loaded();
    });
    if (found == plugins.end()) throw ViewRefused{"the plug-in is not loaded"};
    return *found;
}

std::uint32_t chosenView(const Host& host, const PluginRecord& record, std::uint32_t viewID) {
    const auto index = record.localeIndexes.find(viewID);
    if (index == record.localeIndexes.end() || index->second.indexedType != host_resource::kViews) return viewID;
    const auto chosen = chooseTable(index->second, host.locale());
    if (!chosen) throw ViewRefused{"its locale index has no view for the session's locale"};
    return *chosen;
}

ViewResource readChosenView(const PluginRecord& record, std::uint32_t id) {
    const auto bytes = findResource(record.module, host_resource::kViews, id);
    if (!bytes) throw ViewRefused{"there is no view resource " + std::to_string(id)};
    auto read = readView(*bytes, id);
    if (!read) throw ViewRefused{read.error};
    return std::move(*read.value);
}

void readBlock(Boss& boss, const ViewBlock& block, std::uint32_t id) {
    const std::string where = "the block of interface " + hexID(block.interface.Get()) + " at byte " +
                              std::to_string(block.offset) + " of view " + std::to_string(id);
    ITSUnknown* object = boss.QueryInterface(block.interface);
    if (!object) throw ViewRefused{where + ": the root class has no such interface"};
    const auto part = boss.partOf(object);
    object->Release();
    if (!part || !part->readWrite) throw ViewRefused{where + ": its implementation reads no data"};
    if (!readPersistent(*part, block.data)) throw ViewRefused{where + ": its implementation did not read it whole"};
}

ITSUnknown* buildView(Host& host, PluginID plugin, std::uint32_t viewID, TSIID iid) {
    const PluginRecord& record = loadedPlugin(plugin);
    const std::uint32_t id = chosenView(host, record, viewID);
    const ViewResource view = readChosenView(record, id);
    auto* boss = static_cast<Boss*>(host.createObject(view.root, kBossIID));
    if (!boss) throw ViewRefused{"its root class " + hexID(view.root.Get()) + " cannot be built"};
    try {
        for (const ViewBlock& block : view.blocks) readBlock(*boss, block, id);
    } catch (const ViewRefused&) {
        boss->Release();
        throw;
    }
    if (auto* control = static_cast<IControlView*>(boss->QueryInterface(IControlView::kDefaultIID))) {
        guardedCall("the Init of view " + std::to_string(id),
                    [&] { control->Init(control->GetWidgetID(), control->GetFrame(), id); });
        control->Release();
    }
    ITSUnknown* answer = boss->QueryInterface(iid);
    boss->Release();
    if (!answer) throw ViewRefused{"its root class has no interface " + hexID(iid.Get())};
    return answer;
}

}  // namespace
}  // namespace lintel

ITSUnknown* CreateViewFromResource(PluginID plugin, std::uint32_t viewID, TSIID iid) {
    lintel::Host* host = lintel::Host::current();
    if (!host) return nullptr;
    try {
        return lintel::buildView(*host, plugin, viewID, iid);
    } catch (const lintel::ViewRefused& refused) {
        lintel::hostLog().note("view " + std::to_string(viewID) + " of plug-in " + lintel::hexID(plugin.Get()) +
                               " refused: " + refused.why);
        return nullptr;
    }
}
