// The host's menus as the loaded plug-ins' menus and actions resources build
// them: a path names the menu an entry sits in; "<menu>:-" is a separator of
// that menu and "<menu>:<name>:" with no action a submenu shown in it.
#include "Host.h"
#include "lintel/Menus.h"

#include <algorithm>
#include <string_view>

namespace lintel {
namespace {

// Both pointers are set or both are null. They point into the host's plug-in records and are good
// only while those stay in place.
struct FoundAction {
    const PluginRecord* owner = nullptr;
    const ActionEntry* entry = nullptr;
};

// If two loaded plug-ins register the same action, the first in the order of the host's records
// wins; load order is not considered here.
FoundAction findAction(std::uint32_t action) {
    if (!Host::current()) return {};
    for (const PluginRecord& record : Host::plugins()) {
        if (!record.loaded()) continue;
        for (const ActionEntry& entry : record.actions)
            if (entry.action == action) return {&record, &entry};
    }
    return {};
}

// The entry of `menu` that a menus-resource entry makes, if it is one of it.
std::optional<MenuEntryRecord> entryOf(std::string_view menu, const MenuEntry& entry) {
    const std::string_view path = entry.path;
    MenuEntryRecord record;
    record.position = entry.position;
    // An entry whose path is the menu itself is an action of it. With action 0 it falls through to
    // the length check below and makes no entry.
    if (path == menu && entry.action != 0) {
        record.kind = kMenuAction;
        record.action = entry.action;
        record.text = ActionName(entry.action);
        return record;
    }
    // The length is tested first, so that reading the character after the menu's name stays in
    // range. For the menu "Main", "Main:-" passes with "-" left over, "Main:" is too short and
    // "MainX:-" fails at the colon.
    if (path.size() <= menu.size() + 1 || !path.starts_with(menu) || path[menu.size()] != ':')
        return std::nullopt;
    const std::string_view rest = path.substr(menu.size() + 1);
    if (rest == "-") {
        record.kind = kMenuSeparator;
        return record;
    }
    // The closing colon must be the only one: "Recent:" is a submenu here, while "Recent:Old:"
    // belongs to a deeper menu and is left out.
    if (entry.action == 0 && rest.size() > 1 && rest.back() == ':' &&
        rest.find(':') == rest.size() - 1) {
        record.kind = kMenuSubmenu;
        record.text = Translated(std::string(rest.substr(0, rest.size() - 1)).c_str());
        return record;
    }
    return std::nullopt;
}

std::vector<MenuEntryRecord> menuEntries(std::string_view menu) {
    std::vector<MenuEntryRecord> entries;
    if (!Host::current()) return entries;
    std::vector<const PluginRecord*> order;
    for (const PluginRecord& record : Host::plugins())
        if (record.loaded()) order.push_back(&record);
    // Both sorts are stable, so equal positions keep load order and, within a plug-in, resource
    // order. Positions 20 and 10 from the first plug-in and 20 from the second come out as 10, 20
    // of the first, 20 of the second.
    std::stable_sort(order.begin(), order.end(), [](const PluginRecord* a, const PluginRecord* b) {
        return a->loadOrder < b->loadOrder;
    });
    for (const PluginRecord* record : order)
        for (const MenuEntry& entry : record->menus)
            if (auto found = entryOf(menu, entry)) entries.push_back(std::move(*found));
    std::stable_sort(entries.begin(), entries.end(),
                     [](const MenuEntryRecord& a, const MenuEntryRecord& b) { return a.position < b.position; });
    return entries;
}

}  // namespace
}  // namespace lintel

bool16 FindActionRegistration(std::uint32_t action, ActionRegistration* found) {
    const lintel::FoundAction hit = lintel::findAction(action);
    // A null found is allowed and turns the call into a plain test of whether the action exists.
    if (!hit.entry || !found) return hit.entry ? kTrue : kFalse;
    *found = {hit.owner->id(), hit.entry->component, hit.entry->enabling, hit.entry->selectionInterface};
    return kTrue;
}

TSString ActionName(std::uint32_t action) {
    const lintel::FoundAction hit = lintel::findAction(action);
    return hit.entry ? Translated(hit.entry->key.c_str()) : TSString();
}

std::int32_t MenuEntryCount(const char* menuPath) {
    if (!menuPath) return 0;
    return static_cast<std::int32_t>(lintel::menuEntries(menuPath).size());
}

bool16 MenuEntryAt(const char* menuPath, std::int32_t index, MenuEntryRecord* entry) {
    if (!menuPath || index < 0) return kFalse;
    // The list is built afresh on each call, so an index matches an earlier count only while the
    // same plug-ins are loaded.
    const auto entries = lintel::menuEntries(menuPath);
    if (static_cast<std::size_t>(index) >= entries.size()) return kFalse;
    if (entry) *entry = entries[index];
    return kTrue;
}
