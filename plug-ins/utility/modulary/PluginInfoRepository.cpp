// Every plug-in the host loaded or found on disk: the session's one view of
// IDs, names, files, versions, dependencies and clients.
#include "ModularyAccess.h"
#include "PluginConfigFile.h"
#include "SetCommands.h"
#include "lintel/IPlugInList.h"
#include "lintel/ISession.h"
#include "shell/RegisterImplementation.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

using namespace modulary;

namespace {

// What is remembered of a plug-in the host has not loaded. Questions about it are answered from
// this record, read once from the file, and its name is the file's name.
struct UnloadedPlugin {
    BVFile file;
    TSString name;
    PlugInFileRecord record;
};

// Three parallel vectors: entry n of each describes the same dependency, so they must grow
// together.
struct DependencyList {
    std::vector<PluginID> ids;
    std::vector<std::int32_t> majors, minors;
};

InterfacePtr<IPlugInList> hostList() {
    return InterfacePtr<IPlugInList>(GetExecutionContextSession(), UseDefaultIID());
}

InterfacePtr<IPlugInFileService> fileService() {
    return InterfacePtr<IPlugInFileService>(GetExecutionContextSession(), UseDefaultIID());
}

}  // namespace

// Keeps two groups of plug-ins. For loaded ones only the ID is stored and each detail is asked of
// the host when needed; for unloaded ones the record read from the file is stored. Most queries
// follow the same path: ensure() fills the groups on first use, then isLoaded() picks the host,
// and otherwise unloadedOf() picks the record. The required list and the client map are derived
// from both groups' dependencies and built when first asked for.
class PluginInfoRepository final : public CTSUnknown<IPluginInfoRepository> {
public:
    using CTSUnknown::CTSUnknown;

    std::int32_t Rescan() override {
        // This must precede the scan: it makes the plug-ins excluded at launch known, so their
        // files are not counted as new below.
        ensure();
        ReloadLoaded();
        std::int32_t found = 0;
        PlugInPathIterator files;
        BVFile file;
        while (files.Next(&file)) {
            PluginID id;
            bool16 known = kFalse;
            TSString name;
            if (!AddFromFile(file, &id, &name, &known) || !known) ++found;
        }
        // The first rescan reconciles even when it found nothing; later ones do so only when
        // something was found.
        if (found > 0 || !rescanned_) {
            rescanned_ = true;
            ReconcileWithLaunch(launchIDs_, launchNames_);
        }
        return found;
    }

    void ReloadLoaded() override {
        loaded_.clear();
        InterfacePtr<IPlugInList> list(hostList());
        const std::int32_t count = list ? list->Count() : 0;
        for (std::int32_t n = 0; n < count; ++n) {
            const PluginID id = list->GetNthPlugin(n);
            // The vector is not sorted yet, so duplicates are looked for one by one. A host list
            // of 7, 3, 7 is stored as 7, 3 and becomes 3, 7 after the sort.
            if (id == kInvalidPlugin || std::find(loaded_.begin(), loaded_.end(), id) != loaded_.end())
                continue;
            loaded_.push_back(id);
        }
        // isLoaded() uses a binary search, which gives wrong answers on an unsorted vector.
        std::sort(loaded_.begin(), loaded_.end());
        // The client map was built from the previous list, so it is dropped and rebuilt at the
        // next question about clients.
        clients_.reset();
    }

    // Reads the file's record and adds the plug-in if its ID is new. A plug-in already known also
    // returns kTrue, but its stored entry is left as it was. The ID and name are written only on
    // success, whereas known is written as soon as the record has been read. Each of the three may
    // be null.
    bool16 AddFromFile(const BVFile& file, PluginID* id, TSString* name, bool16* known) override {
        InterfacePtr<IPlugInFileService> service(fileService());
        auto plugin = std::make_unique<UnloadedPlugin>();
        if (!service || !service->ReadPlugInFile(file, &plugin->record)) return kFalse;
        const PluginID found = plugin->record.id;
        // Asked before anything is added, so that the caller learns whether the plug-in was known
        // before this call.
        const bool wasKnown = IsKnown(found);
        if (known) *known = wasKnown ? kTrue : kFalse;
        if (found == kInvalidPlugin) return kFalse;
        if (id) *id = found;
        plugin->file = file;
        plugin->name = fileNameOf(file);
        if (name) *name = plugin->name;
        if (!wasKnown) {
            // The ID and its record are appended together, which keeps them at the same index. The
            // record is moved away here, so its name has to be copied out above.
            unloadedIDs_.push_back(found);
            unloaded_.push_back(std::move(plugin));
            clients_.reset();
        }
        return kTrue;
    }

    void RemoveUnloaded(PluginID id) override {
        const auto found = std::find(unloadedIDs_.begin(), unloadedIDs_.end(), id);
        if (found == unloadedIDs_.end()) return;
        // The record goes first because its index is computed from the iterator into unloadedIDs_,
        // and erasing from that vector invalidates the iterator.
        unloaded_.erase(unloaded_.begin() + (found - unloadedIDs_.begin()));
        unloadedIDs_.erase(found);
        clients_.reset();
    }

    std::int32_t Count() override {
        ensure();
        return static_cast<std::int32_t>(loaded_.size() + unloaded_.size());
    }

    // One index runs over both groups, loaded plug-ins first. With 5 loaded and 2 unloaded, index
    // 4 is the last loaded one, 5 and 6 are unloaded entries 0 and 1, and 7 returns
    // kInvalidPlugin.
    PluginID GetAt(std::int32_t index, TSString* name) override {
        ensure();
        if (index < 0 || index >= Count()) return kInvalidPlugin;
        const auto n = static_cast<std::size_t>(index);
        if (n < loaded_.size()) {
            if (name) GetName(loaded_[n], name);
            return loaded_[n];
        }
        const UnloadedPlugin& plugin = *unloaded_[n - loaded_.size()];
        if (name) *name = plugin.name;
        return unloadedIDs_[n - loaded_.size()];
    }

    bool16 IsKnown(PluginID id) override {
        ensure();
        return isLoaded(id) || unloadedOf(id) ? kTrue : kFalse;
    }

    bool16 IsRequired(PluginID id, const TSString&) override {
        ensure();
        // Built on the first question and kept from then on.
        if (!required_) buildRequired();
        return std::find(required_->begin(), required_->end(), id) != required_->end() ? kTrue : kFalse;
    }

    bool16 IsLoaded(PluginID id, const TSString&) override {
        ensure();
        return isLoaded(id) ? kTrue : kFalse;
    }

    bool16 GetVersion(PluginID id, const TSString&, std::int32_t* major, std::int32_t* minor,
                      TSString* text) override {
        ensure();
        if (isLoaded(id)) {
            InterfacePtr<IPlugInList> list(hostList());
            TSString version;
            if (!list || !list->GetVersion(id, major, minor, &version)) return kFalse;
            // The host may know a plug-in without having a version text for it; a word is shown
            // then rather than a blank. Text from a file's record is passed on unchanged, even
            // when empty.
            if (text) *text = version.IsEmpty() ? userText(TSString(L"unknown")) : userText(version);
            return kTrue;
        }
        const UnloadedPlugin* plugin = unloadedOf(id);
        if (!plugin) return kFalse;
        put(major, plugin->record.versionMajor);
        put(minor, plugin->record.versionMinor);
        if (text) *text = userText(plugin->record.versionText);
        return kTrue;
    }

    // A loaded plug-in has the name the host gives it, an unloaded one the name of its file, so
    // the same plug-in can be named differently depending on its state.
    bool16 GetName(PluginID id, TSString* name) override {
        ensure();
        if (isLoaded(id)) {
            InterfacePtr<IPlugInList> list(hostList());
            TSString found;
            if (!list || !list->GetName(id, &found)) return kFalse;
            if (name) *name = userText(found);
            return kTrue;
        }
        const UnloadedPlugin* plugin = unloadedOf(id);
        if (!plugin) return kFalse;
        if (name) *name = plugin->name;
        return kTrue;
    }

    bool16 GetFile(PluginID id, const TSString&, BVFile* file) override {
        ensure();
        if (isLoaded(id)) {
            InterfacePtr<IPlugInList> list(hostList());
            return list && list->GetFile(id, file) ? kTrue : kFalse;
        }
        const UnloadedPlugin* plugin = unloadedOf(id);
        if (!plugin) return kFalse;
        if (file) *file = plugin->file;
        return kTrue;
    }

    bool16 GetFormatVersion(PluginID id, const TSString&, std::int32_t* major, std::int32_t* minor) override {
        ensure();
        if (isLoaded(id)) {
            InterfacePtr<IPlugInList> list(hostList());
            return list && list->GetFormatVersion(id, major, minor) ? kTrue : kFalse;
        }
        const UnloadedPlugin* plugin = unloadedOf(id);
        if (!plugin) return kFalse;
        put(major, plugin->record.formatMajor);
        put(minor, plugin->record.formatMinor);
        return kTrue;
    }

    bool16 GetCompatibilityVersion(PluginID id, const TSString&, std::int32_t* major,
                                   std::int32_t* minor) override {
        ensure();
        if (isLoaded(id)) {
            InterfacePtr<IPlugInList> list(hostList());
            return list && list->GetCompatibilityVersion(id, major, minor) ? kTrue : kFalse;
        }
        const UnloadedPlugin* plugin = unloadedOf(id);
        if (!plugin) return kFalse;
        put(major, plugin->record.compatibilityMajor);
        put(minor, plugin->record.compatibilityMinor);
        return kTrue;
    }

    // Takes a snapshot of the dependencies and returns a handle to it, which stays usable until
    // ReleaseDependencies is called. An unknown plug-in gives 0, while a known one without
    // dependencies gives a real handle to an empty list. The snapshot does not change when the
    // plug-in lists do.
    DependencyHandle AcquireDependencies(PluginID id) override {
        ensure();
        auto list = std::make_unique<DependencyList>();
        // The application's dependencies are the plug-ins it requires.
        if (isLoaded(id)) {
            InterfacePtr<IPlugInList> host(hostList());
            const std::int32_t count = host ? host->CountDependencies(id) : 0;
            for (std::int32_t n = 0; n < count; ++n) {
                std::int32_t major = 0, minor = 0;
                list->ids.push_back(host->GetDependency(id, n, &major, &minor));
                list->majors.push_back(major);
                list->minors.push_back(minor);
            }
        } else if (const UnloadedPlugin* plugin = unloadedOf(id)) {
            for (std::int32_t n = 0; n < plugin->record.dependencyCount; ++n) {
                list->ids.push_back(plugin->record.dependencies[n]);
                list->majors.push_back(plugin->record.dependencyMajor[n]);
                list->minors.push_back(plugin->record.dependencyMinor[n]);
            }
        } else {
            return 0;
        }
        // The handle is the list's own address. It has to be taken before the move, which leaves
        // the local pointer null, and it stays right as handles_ grows because only the owning
        // pointers are relocated, not the lists.
        const auto handle = reinterpret_cast<DependencyHandle>(list.get());
        handles_.push_back(std::move(list));
        return handle;
    }

    // Frees the list behind the handle. The handle 0 matches no list, so callers can release
    // without testing what they acquired.
    void ReleaseDependencies(DependencyHandle handle) override {
        std::erase_if(handles_, [&](const auto& list) {
            return reinterpret_cast<DependencyHandle>(list.get()) == handle;
        });
    }

    // Returns kInvalidPlugin past the end and for an unknown handle. The loops in buildRequired()
    // and clientsOf() rely on this as their stop, since no count is offered for a handle.
    PluginID GetDependency(DependencyHandle handle, std::int32_t n) override {
        const DependencyList* list = listOf(handle);
        return list && n >= 0 && n < static_cast<std::int32_t>(list->ids.size())
                   ? list->ids[static_cast<std::size_t>(n)]
                   : kInvalidPlugin;
    }

    bool16 GetDependencyVersion(DependencyHandle handle, std::int32_t n, std::int32_t* major,
                                std::int32_t* minor) override {
        const DependencyList* list = listOf(handle);
        if (!list || n < 0 || n >= static_cast<std::int32_t>(list->ids.size())) return kFalse;
        put(major, list->majors[static_cast<std::size_t>(n)]);
        put(minor, list->minors[static_cast<std::size_t>(n)]);
        return kTrue;
    }

    // The three texts are numbered from 1 here and from 0 at the host, so text 1 is the host's 0
    // and text 3 its 2.
    bool16 GetErrorText1(PluginID id, const TSString&, TSString* text) override {
        return errorText(id, 0, text);
    }
    bool16 GetErrorText2(PluginID id, const TSString&, TSString* text) override {
        return errorText(id, 1, text);
    }
    bool16 GetErrorText3(PluginID id, const TSString&, TSString* text) override {
        return errorText(id, 2, text);
    }

    bool16 GetStateFlag(PluginID id, const TSString&) override {
        ensure();
        InterfacePtr<IPlugInList> list(hostList());
        return list && isLoaded(id) && list->GetStateFlag(id) ? kTrue : kFalse;
    }
    bool16 HasError(PluginID id, const TSString&) override {
        ensure();
        InterfacePtr<IPlugInList> list(hostList());
        return list && isLoaded(id) && list->HasError(id) ? kTrue : kFalse;
    }
    // The default is the reverse of the two flags above: without a host list, or for a plug-in
    // that is not loaded, the answer is kTrue. Only the host can declare a loaded plug-in
    // invisible.
    bool16 IsVisible(PluginID id, const TSString&) override {
        ensure();
        InterfacePtr<IPlugInList> list(hostList());
        return !list || !isLoaded(id) || list->IsVisible(id) ? kTrue : kFalse;
    }
    // Follows the same rule as IsVisible(), so unloaded plug-ins count as shown.
    bool16 IsShown(PluginID id, const TSString&) override {
        ensure();
        InterfacePtr<IPlugInList> list(hostList());
        return !list || !isLoaded(id) || list->IsShown(id) ? kTrue : kFalse;
    }

    std::int32_t CountClients(PluginID id) override {
        // This has to run before clientsOf(). Reading the launch exclusions can add plug-ins,
        // which resets the client map, and that must not happen while the map is being built.
        ensure();
        const std::vector<PluginID>* clients = clientsOf(id);
        return clients ? static_cast<std::int32_t>(clients->size()) : 0;
    }
    PluginID GetClient(PluginID plugin, std::int32_t index) override {
        ensure();
        const std::vector<PluginID>* clients = clientsOf(plugin);
        return clients && index >= 0 && index < static_cast<std::int32_t>(clients->size())
                   ? (*clients)[static_cast<std::size_t>(index)]
                   : kInvalidPlugin;
    }

private:
    // The host's lists are complete only once every plug-in has loaded, so
    // they are read on first use rather than when the session is built.
    void ensure() {
        if (started_) return;
        // Set before the work starts, because readLaunchExclusion() reaches IsKnown() through
        // AddFromFile(), and that calls ensure() again; with the flag still false this would
        // recurse without end.
        started_ = true;
        // The loaded list comes first so that AddFromFile() can recognise an excluded file whose
        // plug-in is loaded after all, and does not add it as unloaded.
        ReloadLoaded();
        readLaunchExclusion();
    }

    template <class T>
    static void put(T* out, T value) {
        if (out) *out = value;
    }

    bool isLoaded(PluginID id) const {
        // The application counts as loaded even if the host's list does not name it, which lets
        // its dependencies be read like those of a plug-in.
        return id == kApplicationPlugin || std::binary_search(loaded_.begin(), loaded_.end(), id);
    }
    // The record belongs to the repository; the pointer is good only until RemoveUnloaded()
    // removes that plug-in.
    const UnloadedPlugin* unloadedOf(PluginID id) const {
        const auto found = std::find(unloadedIDs_.begin(), unloadedIDs_.end(), id);
        return found == unloadedIDs_.end()
                   ? nullptr
                   : unloaded_[static_cast<std::size_t>(found - unloadedIDs_.begin())].get();
    }
    const DependencyList* listOf(DependencyHandle handle) const {
        for (const auto& list : handles_) {
            if (reinterpret_cast<DependencyHandle>(list.get()) == handle) return list.get();
        }
        return nullptr;
    }
    bool16 errorText(PluginID id, std::int32_t which, TSString* text) {
        InterfacePtr<IPlugInList> list(hostList());
        return list && isLoaded(id) && list->GetErrorText(id, which, text) ? kTrue : kFalse;
    }

    // Collects this plug-in itself and the application's direct dependencies. What those depend on
    // in turn is not followed.
    void buildRequired() {
        required_.emplace();
        required_->push_back(kModularyPlugin);
        const DependencyHandle handle = AcquireDependencies(kApplicationPlugin);
        for (std::int32_t n = 0;; ++n) {
            const PluginID dependency = GetDependency(handle, n);
            if (dependency == kInvalidPlugin) break;
            required_->push_back(dependency);
        }
        ReleaseDependencies(handle);
    }

    // Turns the dependency lists round. If plug-ins 1 and 2 both depend on 5, the entry for 5
    // becomes 1, 2. Only direct dependants are listed, and a plug-in nobody depends on has no
    // entry, so null is returned. The pointer leads into the map and must not be kept across
    // anything that resets it.
    const std::vector<PluginID>* clientsOf(PluginID id) {
        if (!clients_) {
            clients_.emplace();
            for (std::int32_t index = 0; index < Count(); ++index) {
                const PluginID plugin = GetAt(index, nullptr);
                const DependencyHandle handle = AcquireDependencies(plugin);
                for (std::int32_t n = 0;; ++n) {
                    const PluginID dependency = GetDependency(handle, n);
                    if (dependency == kInvalidPlugin) break;
                    auto& clients = (*clients_)[dependency.Get()];
                    // A plug-in may list the same dependency more than once, but it is still a
                    // single client.
                    if (std::find(clients.begin(), clients.end(), plugin) == clients.end())
                        clients.push_back(plugin);
                }
                ReleaseDependencies(handle);
            }
        }
        const auto found = clients_->find(id.Get());
        return found == clients_->end() ? nullptr : &found->second;
    }

    // What the configuration file excluded when the host started: those
    // plug-ins were not loaded, and become known as found on disk.
    void readLaunchExclusion() {
        // The exclusions are those of the launch, so they are read once and later changes to the
        // configuration file do not alter them.
        if (launchRead_) return;
        launchRead_ = true;
        text::PluginConfigTxtContents contents;
        if (!ReadPluginConfigTxt(contents)) return;
        for (const auto& path : contents.exclude) {
            PluginID id;
            TSString name;
            const BVFile file = fileAt(widePath(path));
            // An entry whose file cannot be read is skipped before either push, which keeps the
            // two launch lists the same length. A plug-in that was already known still gets an
            // entry, as AddFromFile() succeeds for it.
            if (!AddFromFile(file, &id, &name, nullptr)) continue;
            launchIDs_.push_back(id);
            launchNames_.push_back(fileNameOf(file));
        }
    }

    // Sorted and free of duplicates after each ReloadLoaded().
    std::vector<PluginID> loaded_;
    // Parallel to unloaded_: the ID at index n belongs to the record at index n, so both must be
    // changed together.
    std::vector<PluginID> unloadedIDs_;
    std::vector<std::unique_ptr<UnloadedPlugin>> unloaded_;
    std::optional<std::vector<PluginID>> required_;
    // Keyed by the dependency's ID, with the plug-ins that depend on it as the value. Empty means
    // not built yet; each change to the loaded or unloaded plug-ins has to reset it.
    std::optional<std::map<std::uint32_t, std::vector<PluginID>>> clients_;
    std::vector<PluginID> launchIDs_;
    std::vector<TSString> launchNames_;
    // Owns each list handed out as a handle until it is released; whatever is never released stays
    // here as long as the repository does.
    std::vector<std::unique_ptr<DependencyList>> handles_;
    bool started_ = false;
    bool launchRead_ = false;
    bool rescanned_ = false;
};

REGISTER_IMPLEMENTATION(PluginInfoRepository, 0xB115, false);
