// Loading one plug-in: its object, its ID, its resource file, its registrations
// and the resources that describe its classes, each checked before anything of
// it joins the host's tables.
#include "Host.h"
#include "HostLog.h"
#include "ModuleResources.h"
#include "PluginLoader.h"
#include "Translation.h"
#include "lintel/HostResourceTypes.h"
#include "resources/ByteReader.h"

#include <algorithm>
#include <map>
#include <set>

namespace lintel {
namespace {

// One way a load can fail; its text becomes the plug-in's error.
struct Refusal {
    // Thrown from any check under loadChecked and caught in load, which frees the module, so a
    // check can throw without cleaning up itself.
    std::string why;
};

std::string idList(const std::vector<ImplementationID>& ids) {
    std::string text;
    // The brackets matter: + binds tighter than ?:, so without them the ID would be joined to the
    // separator alone and the first one lost.
    for (const auto id : ids) text += (text.empty() ? "" : ", ") + hexID(id.Get());
    return text;
}

// Turns a reader's failure into a refusal carrying the reader's own error text, and otherwise
// moves the value out of the by-value parameter.
template <class T>
T take(ResourceRead<T> read) {
    if (!read) throw Refusal{read.error};
    return std::move(*read.value);
}

// Every resource of a type through its reader, by resource ID.
template <class Reader>
auto readAll(HMODULE module, std::uint16_t type, Reader reader) {
    // The reader call inside decltype is never run; it only names the value type. Being a
    // std::map, the result is walked in ascending resource ID, which fixes the order of everything
    // gathered from it.
    std::map<std::uint32_t, decltype(take(reader(Bytes{}, 0)))> all;
    for (const std::uint32_t id : resourceIDs(module, type))
        all.emplace(id, take(reader(findResource(module, type, id).value_or(Bytes{}), id)));
    return all;
}

// Each call into plug-in code that may refuse the load goes through here, so a guardedCall that
// answers false ends the load with the operation's name in the error.
template <class Call>
void callPlugin(const PluginRecord& record, const char* operation, Call&& call) {
    if (!guardedCall(std::string(operation) + " of " + record.file, call)) {
        throw Refusal{std::string(operation) + " threw"};
    }
}

void checkResourceFile(PluginRecord& record) {
    BVFile file;
    callPlugin(record, "the resource-file request", [&] { file = record.plugin->GetResourceFile(); });
    const std::wstring module = modulePath(record.module);
    const tolvo::qrb::AString text = file.GetPathText();
    const std::wstring reported(text.Data(), text.UnitLength());
    // The comparison ignores case, and -1 means both strings end at their null. An empty module
    // path is refused first, since an empty reported path would otherwise equal it.
    if (module.empty() ||
        CompareStringOrdinal(reported.c_str(), -1, module.c_str(), -1, TRUE) != CSTR_EQUAL) {
        throw Refusal{"resource file \"" + toUtf8(reported) + "\" is not the module \"" + toUtf8(module) +
                      "\""};
    }
}

// Holds the plug-in's own list resource against what it registered; the two must name the same
// IDs, each once. With 1, 2, 3 listed and 1, 2, 2, 4 registered, 3 is missing, 4 is extra and 2 is
// repeated, but only the first non-empty group, here the missing one, is reported.
void checkRegistrations(Host& host, PluginRecord& record) {
    const auto listBytes =
        findResource(record.module, host_resource::kImplementationList, host_resource::kImplementationListID);
    if (!listBytes) throw Refusal{"no implementation list (type 518 ID 128)"};
    const auto listed = take(readImplementationList(*listBytes, host_resource::kImplementationListID));

    std::map<ImplementationID, int> times;
    for (const auto& implementation : record.registered) {
        if (implementation.plugin != record.id()) {
            throw Refusal{"registration of " + hexID(implementation.id.Get()) + " under plug-in ID " +
                          hexID(implementation.plugin.Get())};
        }
        // operator[] starts a new ID at 0, so the count is 1 after one registration and 2 or more
        // for a repeat.
        ++times[implementation.id];
    }
    std::vector<ImplementationID> missing, extra, repeated, taken, listedTwice;
    for (auto id = listed.begin(); id != listed.end(); ++id) {
        if (!times.contains(*id)) missing.push_back(*id);
        // Searches only the entries before this one. In 5, 7, 5 the first 5 searches an empty
        // range and gets id back, while the last 5 finds the first and is noted.
        if (std::find(listed.begin(), id, *id) != id) listedTwice.push_back(*id);
    }
    if (!listedTwice.empty()) throw Refusal{"implementations listed twice: " + idList(listedTwice)};
    for (const auto& [id, count] : times) {
        if (std::find(listed.begin(), listed.end(), id) == listed.end()) extra.push_back(id);
        if (count > 1) repeated.push_back(id);
        // This works because loadChecked adds the plug-in's own registrations to the host's table
        // only after every check; earlier, each of them would look taken.
        if (host.implementations().contains(id)) taken.push_back(id);
    }
    if (!missing.empty()) throw Refusal{"listed implementations not registered: " + idList(missing)};
    if (!extra.empty()) throw Refusal{"registered implementations not listed: " + idList(extra)};
    if (!repeated.empty()) throw Refusal{"implementations registered twice: " + idList(repeated)};
    if (!taken.empty()) throw Refusal{"implementation IDs already registered: " + idList(taken)};
}

// Read only: what the classes name is resolved once every plug-in has registered.
void readClassResources(PluginRecord& record) {
    // The class table is optional, unlike the implementation list: without one, record.classes
    // stays as it was and the load goes on.
    if (const auto table =
            findResource(record.module, host_resource::kClassTable, host_resource::kClassTableID)) {
        record.classes = take(readClassTable(*table, host_resource::kClassTableID));
    }
    // Joined in ascending resource ID and then entry order. The order counts later, because
    // unresolved lets an alias target another alias of the plug-in only if that one comes earlier.
    for (auto& [id, aliases] : readAll(record.module, host_resource::kAliases, readAliases))
        record.aliases.insert(record.aliases.end(), aliases.begin(), aliases.end());
    for (auto& [id, extensions] : readAll(record.module, host_resource::kSelectionExtensions, readSelectionExtensions))
        record.selectionExtensions.push_back(std::move(extensions));
}

void readTextResources(PluginRecord& record) {
    record.errorTables = readAll(record.module, host_resource::kErrorStrings, readErrorStrings);
    // Must be read before readMenusAndActions, which uses these indexes to choose among the menus
    // and actions resources.
    record.localeIndexes = readAll(record.module, host_resource::kLocaleIndex, readLocaleIndex);
    record.stringTables = readAll(record.module, host_resource::kStringTable, readStringTable);
}

// A panel ID names one panel of the session: a second registration of it, in
// this plug-in or by one loaded before, refuses the plug-in.
void readPanelLists(PluginRecord& record) {
    // Starts with the panels of loaded plug-ins only, so the IDs of a refused one are free again.
    // This plug-in's panels join as they are read, which is how a repeat within its own lists is
    // caught by the same insert.
    std::set<std::uint32_t> taken;
    for (const PluginRecord& other : Host::plugins())
        if (other.loaded())
            for (const PanelEntry& panel : other.panels) taken.insert(panel.panel);
    for (auto& [id, panels] : readAll(record.module, host_resource::kPanelList, readPanelList)) {
        for (PanelEntry& panel : panels) {
            if (!taken.insert(panel.panel).second)
                throw Refusal{"panel " + hexID(panel.panel) + " of panel list " + std::to_string(id) +
                              " is already registered"};
            record.panels.push_back(std::move(panel));
        }
    }
}

// A widget has one tip in the session: one a plug-in loaded before gave it is
// kept, and the clash logged.
void readTipLists(PluginRecord& record) {
    for (const auto& [id, tips] : readAll(record.module, host_resource::kTips, readTips)) {
        for (const TipEntry& tip : tips) {
            const auto earlier = std::find_if(Host::plugins().begin(), Host::plugins().end(),
                                              [&](const PluginRecord& other) {
                                                  return other.loaded() && other.tips.contains(tip.widget);
                                              });
            if (earlier != Host::plugins().end()) {
                hostLog().note(record.file + ": the tip of widget " + hexID(tip.widget) + " in tips " +
                               std::to_string(id) + " is already given by " + earlier->file);
                continue;
            }
            // This record is not marked loaded yet, so the search above misses its own earlier
            // tips; emplace keeps the first tip for a widget and ignores a later one.
            record.tips.emplace(tip.widget, tip.key);
        }
    }
}

// The menus and actions resources a plug-in's locale indexes of their type
// choose for the session's feature set take the place of the index; those no
// index names apply to every feature set.
template <class Entry, class Reader>
std::vector<Entry> chosenEntries(const Host& host, const PluginRecord& record, std::uint16_t type,
                                 Reader reader) {
    // With resources 10, 11 and 20, and an index naming 10 and 11 for which chooseTable answers
    // 11, the result holds the entries of 11 and then 20; 10 is dropped. If chooseTable answers
    // nothing, neither 10 nor 11 is used.
    const auto all = readAll(record.module, type, reader);
    std::set<std::uint32_t> indexed;
    std::vector<std::uint32_t> chosen;
    for (const auto& [indexID, index] : record.localeIndexes) {
        if (index.indexedType != type) continue;
        for (const LocaleEntry& entry : index.entries) indexed.insert(entry.resource);
        if (const auto id = chooseTable(index, host.locale())) chosen.push_back(*id);
    }
    // Runs after all the indexes are read, since a resource counts as free of them only once none
    // has named it.
    for (const auto& [id, entries] : all)
        if (!indexed.contains(id)) chosen.push_back(id);
    std::vector<Entry> entries;
    for (const std::uint32_t id : chosen) {
        const auto found = all.find(id);
        // Only a chosen resource has to exist; one that an index names for another feature set may
        // be absent without refusing the plug-in.
        if (found == all.end())
            throw Refusal{"a locale index names resource " + std::to_string(id) + " of type " +
                          std::to_string(type) + ", which the plug-in lacks"};
        entries.insert(entries.end(), found->second.begin(), found->second.end());
    }
    return entries;
}

void readMenusAndActions(const Host& host, PluginRecord& record) {
    record.menus = chosenEntries<MenuEntry>(host, record, host_resource::kMenus, readMenus);
    record.actions = chosenEntries<ActionEntry>(host, record, host_resource::kActions, readActions);
}

// Makes no checks of its own: resolveClasses calls it only when a full pass of unresolved has
// found nothing against any plug-in still loaded.
void buildClasses(Host& host, const PluginRecord& record) {
    for (const auto& [own, target] : record.aliases) host.implementations().addAlias(own, target, record.id());
    for (const auto& entry : record.classes) {
        // Copied, not moved, because the record is const and keeps its class table.
        InterfacePairs pairs(entry.pairs.begin(), entry.pairs.end());
        if (entry.kind == ClassRecord::Kind::NewClass) {
            host.classes().define(entry.classID, entry.parent, std::move(pairs), record.id());
        } else {
            host.classes().addIn(entry.classID, std::move(pairs), record.id());
        }
    }
}

// What the loaded plug-ins offer one another's class resources: every
// implementation they and the host registered, and each alias with its first
// owner in load order.
struct Offered {
    // A reference to the host's live table, while the two maps are a snapshot of the records,
    // valid only until one is refused.
    const ImplementationTable& implementations;
    std::map<ImplementationID, const PluginRecord*> aliases;
    std::map<ClassID, const PluginRecord*> newClasses;

    bool knows(ImplementationID id) const { return implementations.contains(id) || aliases.contains(id); }
};

// try_emplace keeps the first claim. If plug-ins P and Q, in that order, both define class X, X
// maps to P, and unresolved then refuses Q because the owner is not its own record.
Offered offeredBy(const Host& host, const std::vector<PluginRecord*>& order) {
    Offered offered{host.implementations(), {}, {}};
    for (const PluginRecord* record : order) {
        if (!record->loaded()) continue;
        for (const auto& [own, target] : record->aliases) offered.aliases.try_emplace(own, record);
        for (const auto& entry : record->classes)
            if (entry.kind == ClassRecord::Kind::NewClass) offered.newClasses.try_emplace(entry.classID, record);
    }
    return offered;
}

// Why the record's class resources cannot be built with what is offered; empty when they can.
std::string unresolved(const Host& host, const PluginRecord& record, const Offered& offered) {
    std::set<ImplementationID> ownAliases;
    for (const auto& [own, target] : record.aliases) {
        // The target must be in the host's table or be an earlier alias of this plug-in. With A
        // naming a registered implementation and then B naming A, both pass; in the reverse order
        // B is refused. Another plug-in's alias does not count here.
        if (!host.implementations().find(target) && !ownAliases.contains(target))
            return "alias " + hexID(own.Get()) + " names unknown implementation " + hexID(target.Get());
        // at() cannot throw: the record is loaded, so offeredBy has entered each of its aliases,
        // under this plug-in or an earlier claimant.
        if (ownAliases.contains(own) || host.implementations().contains(own) || offered.aliases.at(own) != &record)
            return "alias " + hexID(own.Get()) + " reuses an implementation ID";
        ownAliases.insert(own);
    }
    for (const auto& extensions : record.selectionExtensions) {
        for (const auto& [suite, extension] : extensions.pairs) {
            // Wider than the rule for alias targets: an alias offered by any loaded plug-in will
            // do, as it will for the class pairs below.
            if (!offered.knows(extension))
                return "selection extension " + hexID(extension.Get()) + " of class " +
                       hexID(extensions.hostClass.Get()) + " is no known implementation";
        }
    }
    for (const auto& entry : record.classes) {
        // Only new classes are tested for a clash; an entry that adds in to a class goes straight
        // to the check of its pairs.
        if (entry.kind == ClassRecord::Kind::NewClass &&
            (host.classes().defines(entry.classID) || offered.newClasses.at(entry.classID) != &record))
            return "class " + hexID(entry.classID.Get()) + " is already defined";
        for (const auto& [iid, implementation] : entry.pairs) {
            if (!offered.knows(implementation))
                return "class " + hexID(entry.classID.Get()) + " names unknown implementation " +
                       hexID(implementation.Get());
        }
    }
    return {};
}

// Gives the hex ID of the first dependency that is in the order but not loaded, or an empty
// string. A dependency with no record in the order is passed over here.
std::string refusedDependency(const PluginRecord& record, const std::vector<PluginRecord*>& order) {
    for (const auto& dependency : record.dependencies) {
        for (const PluginRecord* other : order)
            if (other->id() == dependency.plugin && !other->loaded()) return hexID(dependency.plugin.Get());
    }
    return {};
}

// For a plug-in that had already loaded. Unlike the failure path in load, it must withdraw
// implementations, because loadChecked has put them in the host's table by then.
void refuseLoaded(Host& host, PluginRecord& record, std::string why) {
    host.implementations().withdraw(record.id());
    record.selectionExtensions.clear();
    record.refuse(std::move(why));
    // Cleared before the module is freed, so that the record never holds a pointer to an object
    // whose code is unloaded.
    record.plugin = nullptr;
    if (record.module) FreeLibrary(record.module);
    record.module = nullptr;
    // Logs record.error because why was moved into the record above.
    hostLog().note("refused " + record.file + ": " + record.error);
}

void loadChecked(Host& host, PluginRecord& record) {
    // A plug-in's own DLLs beside it come first, then the host's folder, where
    // the libraries plug-ins share (such as the SWF library) live, then the system's.
    record.module = LoadLibraryExW(record.path.c_str(), nullptr,
                                   LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (!record.module) throw Refusal{"cannot load (Windows error " + std::to_string(GetLastError()) + ")"};
    const auto getPlugIn =
        reinterpret_cast<GetPlugInProc>(GetProcAddress(record.module, MAKEINTRESOURCEA(1)));
    // The entry point is looked up by ordinal, so the name under which a plug-in exports it does
    // not matter.
    if (!getPlugIn) throw Refusal{"no GetPlugIn at ordinal 1"};
    callPlugin(record, "GetPlugIn", [&] { record.plugin = getPlugIn(); });
    if (!record.plugin) throw Refusal{"GetPlugIn answered null"};

    PluginID reported;
    // The ID from the version resource is set first and then read back; a plug-in that answers
    // with another ID is refused before it can register anything.
    callPlugin(record, "setting the plug-in ID", [&] { record.plugin->SetPluginID(record.id()); });
    callPlugin(record, "reading the plug-in ID", [&] { reported = record.plugin->GetPluginID(); });
    if (reported != record.id()) {
        throw Refusal{"version resource gives plug-in ID " + hexID(record.id().Get()) +
                      ", the plug-in reports " + hexID(reported.Get())};
    }
    checkResourceFile(record);

    host.setRegistering(&record);
    // Uses guardedCall directly, not callPlugin, whose throw would skip the reset below and leave
    // the host pointing at a record that is no longer registering.
    const bool registered = guardedCall("the registration of " + record.file,
                                        [&] { record.plugin->RegisterImplementations(record.id(), 0); });
    host.setRegistering(nullptr);
    if (!registered) throw Refusal{"registration threw"};
    checkRegistrations(host, record);
    readClassResources(record);
    readTextResources(record);
    readPanelLists(record);
    readTipLists(record);
    readMenusAndActions(host, record);
    callPlugin(record, "the first query", [&] { record.firstQuery = record.plugin->FirstQuery(); });
    callPlugin(record, "the second query", [&] { record.secondQuery = record.plugin->SecondQuery(); });
    // Kept last so that a refusal anywhere above leaves none of this plug-in's implementations in
    // the host's table, which is why load has nothing to withdraw.
    for (const auto& implementation : record.registered) host.implementations().add(implementation);
}

}  // namespace

void load(Host& host, PluginRecord& record, int order) {
    try {
        loadChecked(host, record);
        record.state = kLintelPluginLoaded;
        // Set only on success; a plug-in refused during its load keeps the record's initial -1.
        record.loadOrder = order;
        hostLog().note("loaded " + record.file);
    } catch (const Refusal& refusal) {
        record.selectionExtensions.clear();
        record.refuse(refusal.why);
        record.plugin = nullptr;
        if (record.module) FreeLibrary(record.module);
        record.module = nullptr;
        hostLog().note("refused " + record.file + ": " + refusal.why);
    }
}

// Repeats until a whole pass refuses nobody, and builds only then. If B needs an implementation of
// A, and A is refused in the first pass, B falls in the second and the third confirms the rest.
// Each further pass costs one plug-in, so the loop ends.
void resolveClasses(Host& host, const std::vector<PluginRecord*>& order) {
    for (bool refused = true; refused;) {
        refused = false;
        // Rebuilt on every pass, because a refusal takes away the aliases and classes that plug-in
        // offered and may pass a claim to the next owner.
        const Offered offered = offeredBy(host, order);
        for (PluginRecord* record : order) {
            if (!record->loaded()) continue;
            std::string why = unresolved(host, *record, offered);
            if (why.empty()) {
                // Asked only when the plug-in's own resources resolve, so a fault in those is the
                // reason reported.
                if (const std::string dependency = refusedDependency(*record, order); !dependency.empty())
                    why = "dependency " + dependency + " was refused";
            }
            if (why.empty()) continue;
            refuseLoaded(host, *record, std::move(why));
            refused = true;
            break;  // what it offered others is gone: look again
        }
    }
    // Building waits for the loop to end, so no class or alias of a plug-in refused above has to
    // be taken out of the host's tables again.
    for (const PluginRecord* record : order)
        if (record->loaded()) buildClasses(host, *record);
}

}  // namespace lintel
