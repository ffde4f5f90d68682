// Views from plug-ins' view resources: the resource chosen for the locale, its
// root class built, and each block handed to its interface's read-write
// callback, which has to read the block whole; a widget view then gets its
// Init with the ID and frame it read and the view's resource ID. Child widgets
// are built the same way and handed to the panel data of the widget above.
#include "Host.h"
#include "HostLog.h"
#include "ModuleResources.h"
#include "PersistentData.h"
#include "lintel/HostResourceTypes.h"
#include "lintel/ViewResources.h"
#include "resources/ByteReader.h"
#include "trellis/IControlView.h"
#include "trellis/IPanelControlData.h"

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
    if (index == record.localeIndexes.end() || index->second.indexedType != host_resource::kViews)
        return viewID;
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

void readBlock(Boss& boss, const ViewBlock& block, std::uint32_t id, const char* owner) {
    const std::string where = "the block of interface " + hexID(block.interface.Get()) + " at byte " +
                              std::to_string(block.offset) + " of view " + std::to_string(id);
    ITSUnknown* object = boss.QueryInterface(block.interface);
    if (!object) throw ViewRefused{where + ": " + owner + " has no such interface"};
    const auto part = boss.partOf(object);
    object->Release();
    if (!part || !part->readWrite) throw ViewRefused{where + ": its implementation reads no data"};
    if (!readPersistent(*part, block.data))
        throw ViewRefused{where + ": its implementation did not read it whole"};
}

// A widget of the view: a new boss of its class that has read its blocks and
// had its Init; counted.
// `where` names the widget in messages: empty for the root.
Boss* buildWidget(Host& host, ClassID widgetClass, const std::vector<ViewBlock>& blocks, std::uint32_t id,
                  const std::string& where) {
    auto* boss = static_cast<Boss*>(host.createObject(widgetClass, kBossIID));
    if (!boss)
        throw ViewRefused{(where.empty() ? "its root" : where + ": its") + " class " +
                          hexID(widgetClass.Get()) + " cannot be built"};
    try {
        for (const ViewBlock& block : blocks)
            readBlock(*boss, block, id, where.empty() ? "the root class" : "the widget's class");
    } catch (const ViewRefused&) {
        boss->Release();
        throw;
    }
    if (auto* control = static_cast<IControlView*>(boss->QueryInterface(IControlView::kDefaultIID))) {
        guardedCall("the Init of view " + std::to_string(id),
                    [&] { control->Init(control->GetWidgetID(), control->GetFrame(), id); });
        control->Release();
    }
    return boss;
}

// Each child widget goes into the panel data of the widget above it, which
// holds it from then on.
void addChildren(Host& host, Boss& root, const std::vector<ViewWidget>& widgets, std::uint32_t id) {
    std::vector<Boss*> open = {&root};  // the widgets at depth 0, 1, ... above the next one
    for (const ViewWidget& widget : widgets) {
        const std::string where =
            "the widget at byte " + std::to_string(widget.offset) + " of view " + std::to_string(id);
        open.resize(widget.depth);
        Boss* child = buildWidget(host, widget.widgetClass, widget.blocks, id, where);
        auto* parent =
            static_cast<IPanelControlData*>(open.back()->QueryInterface(IPanelControlData::kDefaultIID));
        const bool added = parent && parent->AddWidget(child);
        if (parent) parent->Release();
        child->Release();
        if (!added) throw ViewRefused{where + ": the widget above it holds no child widgets"};
        open.push_back(child);
    }
}

ITSUnknown* buildView(Host& host, PluginID plugin, std::uint32_t viewID, TSIID iid) {
    const PluginRecord& record = loadedPlugin(plugin);
    const std::uint32_t id = chosenView(host, record, viewID);
    const ViewResource view = readChosenView(record, id);
    Boss* boss = buildWidget(host, view.root, view.blocks, id, "");
    try {
        addChildren(host, *boss, view.widgets, id);
    } catch (const ViewRefused&) {
        boss->Release();
        throw;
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
        lintel::hostLog().note("view " + std::to_string(viewID) + " of plug-in " +
                               lintel::hexID(plugin.Get()) + " refused: " + refused.why);
        return nullptr;
    }
}
