/*
 * Answers questions about the session's plug-ins and about plug-in files on disk, out of the
 * records the host keeps. The plug-in list holds no state: its calls look through Host::plugins()
 * afresh, by ID or in load order. The file service instead runs identify on a temporary record, so
 * it can describe a file the session never loaded. What tests declare, the application's
 * requirements and extra error texts, lives in process-wide statics that a callback empties before
 * the host stops. The path iterator takes its whole file list when it is made and then only steps
 * through it.
 */
#include "PlugInListService.h"

#include "FileServices.h"
#include "Host.h"
#include "HostImplementations.h"
#include "PluginLoader.h"
#include "lintel/CTSUnknown.h"
#include "lintel/IPlugInList.h"
#include "lintel/inspect/HostControl.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace lintel {
namespace {

TSString textOf(const std::string& utf8) {
    return TSString::FromUTF8(utf8.c_str(), static_cast<std::int32_t>(utf8.size()));
}

// Finds the host's record for an ID, or null with no host running, for the invalid ID, and for a
// record that is not loaded even though its ID matches. The pointer refers to the host's own
// record, so callers use it within the call and do not keep it.
const PluginRecord* loadedRecord(PluginID id) {
    if (!Host::current() || id == kInvalidPlugin) return nullptr;
    for (const auto& record : Host::plugins()) {
        if (record.loaded() && record.id() == id) return &record;
    }
    return nullptr;
}

// T is deduced from both arguments, so the value must have exactly the type the pointer points to;
// that is why callers cast to std::int32_t first. A null pointer means the caller does not want
// that answer.
template <class T>
void put(T* out, T value) {
    if (out) *out = value;
}

// The plug-ins the application itself requires, as a test declares them for
// the running host.
std::vector<PluginID>& applicationRequirements() {
    // A static outlives any one host, so entries would reach the next session if
    // dropApplicationRequirements did not clear them.
    static std::vector<PluginID> required;
    return required;
}
// Texts of what went wrong with a plug-in beyond its load error, as a test
// gives them for the running host.
std::map<PluginID, std::vector<std::string>>& givenErrors() {
    static std::map<PluginID, std::vector<std::string>> errors;
    return errors;
}
// True while the clean-up is already queued with the running host.
bool requirementsDroppedAtStop = false;
// Runs before the host stops. Resetting the flag matters as much as clearing the lists: with it
// left true, dropAtStop would not queue the clean-up for the next host.
void dropApplicationRequirements() {
    applicationRequirements().clear();
    givenErrors().clear();
    requirementsDroppedAtStop = false;
}
// Queues the clean-up once per host, however many requirements or texts a test declares.
void dropAtStop(Host& host) {
    if (requirementsDroppedAtStop) return;
    host.callBeforeStop(dropApplicationRequirements);
    requirementsDroppedAtStop = true;
}

// The load error, then the texts given; at most three.
std::vector<std::string> errorTextsOf(const PluginRecord& record) {
    std::vector<std::string> texts;
    // The load error goes in first so that the cut to three below cannot drop it: with a load
    // error and three given texts, the third given text is the one lost.
    if (!record.error.empty()) texts.push_back(record.error);
    if (const auto given = givenErrors().find(record.id()); given != givenErrors().end())
        texts.insert(texts.end(), given->second.begin(), given->second.end());
    if (texts.size() > 3) texts.resize(3);
    return texts;
}

// Asking about an ID that loadedRecord does not find answers kFalse, kInvalidPlugin or 0 and
// leaves the caller's out parameters as they were.
class PlugInList final : public CTSUnknown<IPlugInList> {
public:
    using CTSUnknown::CTSUnknown;

    // Count and GetNthPlugin each build the sorted list again, so an index is good only while the
    // set of loaded plug-ins stays the same.
    std::int32_t Count() const override { return static_cast<std::int32_t>(loaded().size()); }
    PluginID GetNthPlugin(std::int32_t index) const override {
        const auto records = loaded();
        return index >= 0 && index < static_cast<std::int32_t>(records.size())
                   ? records[static_cast<std::size_t>(index)]->id()
                   : kInvalidPlugin;
    }
    bool16 GetName(PluginID id, TSString* name) const override {
        const PluginRecord* record = loadedRecord(id);
        if (!record) return kFalse;
        // The host names a plug-in after its file, without the extension.
        put(name, TSString(std::filesystem::path(record->path).stem().wstring().c_str()));
        return kTrue;
    }
    bool16 GetFile(PluginID id, BVFile* file) const override {
        const PluginRecord* record = loadedRecord(id);
        if (!record) return kFalse;
        put(file, fileOf(record->path));
        return kTrue;
    }
    bool16 GetVersion(PluginID id, std::int32_t* major, std::int32_t* minor, TSString* text) const override {
        const PluginRecord* record = loadedRecord(id);
        if (!record) return kFalse;
        put(major, static_cast<std::int32_t>(record->version.hostMajor));
        put(minor, static_cast<std::int32_t>(record->version.hostMinor));
        put(text, textOf(record->version.versionText));
        return kTrue;
    }
    bool16 GetFormatVersion(PluginID id, std::int32_t* major, std::int32_t* minor) const override {
        const PluginRecord* record = loadedRecord(id);
        if (!record) return kFalse;
        put(major, static_cast<std::int32_t>(record->version.formatMajor));
        put(minor, static_cast<std::int32_t>(record->version.formatMinor));
        return kTrue;
    }
    bool16 GetCompatibilityVersion(PluginID id, std::int32_t* major, std::int32_t* minor) const override {
        const PluginRecord* record = loadedRecord(id);
        if (!record) return kFalse;
        put(major, static_cast<std::int32_t>(record->version.sdkMajor));
        put(minor, static_cast<std::int32_t>(record->version.sdkMinor));
        return kTrue;
    }
    std::int32_t CountDependencies(PluginID id) const override {
        // The application is answered from the declared requirements before any record is looked
        // up, so it needs no record of its own.
        if (id == kApplicationPlugin) return static_cast<std::int32_t>(applicationRequirements().size());
        const PluginRecord* record = loadedRecord(id);
        return record ? static_cast<std::int32_t>(record->dependencies.size()) : 0;
    }
    PluginID GetDependency(PluginID id, std::int32_t n, std::int32_t* major,
                           std::int32_t* minor) const override {
        if (id == kApplicationPlugin) {
            const auto& required = applicationRequirements();
            if (n < 0 || n >= static_cast<std::int32_t>(required.size())) return kInvalidPlugin;
            // A declared requirement is only an ID, so its version is reported as 0.0.
            put(major, std::int32_t{0});
            put(minor, std::int32_t{0});
            return required[static_cast<std::size_t>(n)];
        }
        const PluginRecord* record = loadedRecord(id);
        // The range check comes before either version number is written, so a bad index changes
        // nothing for the caller.
        if (!record || n < 0 || n >= static_cast<std::int32_t>(record->dependencies.size()))
            return kInvalidPlugin;
        const Dependency& dependency = record->dependencies[static_cast<std::size_t>(n)];
        put(major, static_cast<std::int32_t>(dependency.major));
        put(minor, static_cast<std::int32_t>(dependency.minor));
        return dependency.plugin;
    }
    bool16 GetErrorText(PluginID id, std::int32_t which, TSString* text) const override {
        const PluginRecord* record = loadedRecord(id);
        if (!record || which < 0) return kFalse;
        const auto texts = errorTextsOf(*record);
        // An empty text keeps its place in the numbering: with the texts "a", "" and "b", index 1
        // answers kFalse and index 2 still gives "b".
        if (which >= static_cast<std::int32_t>(texts.size()) || texts[static_cast<std::size_t>(which)].empty())
            return kFalse;
        put(text, textOf(texts[static_cast<std::size_t>(which)]));
        return kTrue;
    }
    bool16 GetStateFlag(PluginID id) const override {
        const PluginRecord* record = loadedRecord(id);
        // Being loaded is not enough: a plug-in whose start-up failed is in the state
        // kLintelPluginNotStarted and answers kFalse.
        return record && record->state == kLintelPluginStarted ? kTrue : kFalse;
    }
    bool16 HasError(PluginID id) const override {
        const PluginRecord* record = loadedRecord(id);
        if (!record) return kFalse;
        const auto texts = errorTextsOf(*record);
        // Texts given as empty do not count as an error, which agrees with GetErrorText finding
        // nothing to return for them.
        return std::any_of(texts.begin(), texts.end(), [](const std::string& text) { return !text.empty(); })
                   ? kTrue
                   : kFalse;
    }
    bool16 IsVisible(PluginID id) const override { return loadedRecord(id) ? kTrue : kFalse; }
    bool16 IsShown(PluginID id) const override { return loadedRecord(id) ? kTrue : kFalse; }

private:
    // Collects pointers to the host's records and sorts those, leaving the records where they are.
    // The pointers are meant for the length of one call.
    static std::vector<const PluginRecord*> loaded() {
        std::vector<const PluginRecord*> records;
        if (!Host::current()) return records;
        for (const auto& record : Host::plugins()) {
            if (record.loaded()) records.push_back(&record);
        }
        // The host's list need not be in load order, as dependencies can make a later entry load
        // first, so the order comes from loadOrder.
        std::sort(records.begin(), records.end(),
                  [](const PluginRecord* a, const PluginRecord* b) { return a->loadOrder < b->loadOrder; });
        return records;
    }
};

class PlugInFileService final : public CTSUnknown<IPlugInFileService> {
public:
    using CTSUnknown::CTSUnknown;

    bool16 ReadPlugInFile(const BVFile& file, PlugInFileRecord* out) const override {
        // Nothing is written to the caller's record until every check has passed, so a kFalse
        // answer leaves it untouched.
        if (!out || file.IsEmpty()) return kFalse;
        PluginRecord record;
        record.path = pathOf(file);
        // Turns away a missing path or a folder before identify tries to open it as a module.
        const DWORD attributes = GetFileAttributesW(record.path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return kFalse;
        // Fills a local record that never enters the host's list. The file is opened as data, so
        // asking about a plug-in does not run its code.
        identify(record);
        if (record.state == kLintelPluginRefused || record.id() == kInvalidPlugin) return kFalse;
        // The output arrays have a fixed size. A file with more dependencies than fit is refused
        // whole, not reported with a shortened list.
        if (record.dependencies.size() > static_cast<std::size_t>(PlugInFileRecord::kMaxDependencies))
            return kFalse;
        out->id = record.id();
        out->versionMajor = static_cast<std::int32_t>(record.version.hostMajor);
        out->versionMinor = static_cast<std::int32_t>(record.version.hostMinor);
        out->compatibilityMajor = static_cast<std::int32_t>(record.version.sdkMajor);
        out->compatibilityMinor = static_cast<std::int32_t>(record.version.sdkMinor);
        out->formatMajor = static_cast<std::int32_t>(record.version.formatMajor);
        out->formatMinor = static_cast<std::int32_t>(record.version.formatMinor);
        out->versionText = textOf(record.version.versionText);
        // Entries at and beyond this count keep whatever the caller had in them.
        out->dependencyCount = static_cast<std::int32_t>(record.dependencies.size());
        for (std::size_t n = 0; n < record.dependencies.size(); ++n) {
            out->dependencies[n] = record.dependencies[n].plugin;
            out->dependencyMajor[n] = static_cast<std::int32_t>(record.dependencies[n].major);
            out->dependencyMinor[n] = static_cast<std::int32_t>(record.dependencies[n].minor);
        }
        return kTrue;
    }
    std::int32_t CountPlugInFolders() const override {
        return static_cast<std::int32_t>(pluginFolders().size());
    }
    BVFile GetPlugInFolder(std::int32_t index) const override {
        const auto folders = pluginFolders();
        return index >= 0 && index < static_cast<std::int32_t>(folders.size())
                   ? fileOf(folders[static_cast<std::size_t>(index)])
                   : BVFile();
    }
};

}  // namespace

// Every record counts here, loaded or not, so the folder of a refused plug-in is listed too. The
// list is rebuilt on each call, and a plain search instead of a set keeps the folders in
// first-seen order.
std::vector<std::wstring> pluginFolders() {
    std::vector<std::wstring> folders;
    if (!Host::current()) return folders;
    for (const auto& record : Host::plugins()) {
        const std::wstring folder = std::filesystem::path(record.path).parent_path().wstring();
        const bool seen = std::any_of(folders.begin(), folders.end(), [&](const std::wstring& known) {
            // Compares without regard to case, as Windows paths do: C:\Plug-Ins and c:\plug-ins
            // are one folder, kept in the spelling met first.
            return _wcsicmp(known.c_str(), folder.c_str()) == 0;
        });
        if (!folder.empty() && !seen) folders.push_back(folder);
    }
    return folders;
}

void registerPlugInListClasses(ImplementationTable& implementations) {
    implementations.add(hostImplementation<PlugInList>(kPlugInListImpl));
    implementations.add(hostImplementation<PlugInFileService>(kPlugInFileServiceImpl));
}

}  // namespace lintel

void LintelRequireForApplication(std::uint32_t pluginID) {
    lintel::Host* host = lintel::Host::current();
    if (!host) return;
    // Repeats are not filtered out: declaring an ID twice makes the application's dependency count
    // two.
    lintel::applicationRequirements().push_back(PluginID(pluginID));
    lintel::dropAtStop(*host);
}

void LintelGivePluginErrorTexts(std::uint32_t pluginID, const char* const* utf8Texts, std::int32_t count) {
    lintel::Host* host = lintel::Host::current();
    if (!host) return;
    // Giving texts again replaces the earlier ones for that plug-in, and a null array or a count
    // of zero leaves it with none.
    auto& texts = lintel::givenErrors()[PluginID(pluginID)];
    texts.clear();
    // A null entry becomes an empty text, not a skipped one, so the texts after it keep their
    // index.
    for (std::int32_t n = 0; utf8Texts && n < count; ++n) texts.emplace_back(utf8Texts[n] ? utf8Texts[n] : "");
    lintel::dropAtStop(*host);
}

// Holds the paths found at construction and the index of the one Next hands out next.
struct PlugInPathIterator::State {
    std::vector<std::wstring> files;
    std::size_t next = 0;
};

// Lists all the files up front, so those added or removed later do not change what Next returns.
// Folders keep the order of pluginFolders, and files are sorted only within their folder.
PlugInPathIterator::PlugInPathIterator() : state_(new State) {
    for (const auto& folder : lintel::pluginFolders()) {
        std::vector<std::wstring> inFolder;
        std::error_code error;
        // With the error code passed in, a folder that cannot be opened gives an empty range, and
        // the loop goes on to the next folder.
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            std::error_code kind;
            if (entry.is_regular_file(kind) && _wcsicmp(entry.path().extension().c_str(), L".dll") == 0)
                inFolder.push_back(entry.path().wstring());
        }
        // The file system promises no order, so sorting gives the same sequence on each run.
        std::sort(inFolder.begin(), inFolder.end());
        state_->files.insert(state_->files.end(), inFolder.begin(), inFolder.end());
    }
}

PlugInPathIterator::~PlugInPathIterator() { delete state_; }

bool16 PlugInPathIterator::Next(BVFile* file) {
    if (state_->next >= state_->files.size()) return kFalse;
    // A null file still moves the iterator on, which lets a caller skip or count entries.
    if (file) file->SetTString(state_->files[state_->next].c_str());
    ++state_->next;
    return kTrue;
}
