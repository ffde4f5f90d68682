// The exports of ModularyExports.h.
#include "ConfigDialogActions.h"
#include "EnableChange.h"
#include "ModularyAccess.h"
#include "PluginConfigFile.h"
#include "PluginInfoDialog.h"
#include "PluginRules.h"
#include "SetCommands.h"
#include "SortedPluginEnumerator.h"
#include "VersionResource.h"

#include <algorithm>
#include <cwchar>

using namespace modulary;

namespace {

std::uint32_t code(ErrorCode result) { return result.Get(); }

// Terminated, cut to the capacity.
void copyOut(const std::wstring& found, wchar_t* text, std::int32_t capacity) {
    // A missing buffer or a capacity below one writes nothing. The capacity includes the
    // terminator: with 4, "abcdef" becomes "abc".
    if (!text || capacity <= 0) return;
    const std::size_t units = std::min<std::size_t>(found.size(), static_cast<std::size_t>(capacity - 1));
    std::wmemcpy(text, found.data(), units);
    text[units] = L'\0';
}

}  // namespace

extern "C" {

std::uint32_t ModularyCreateSetAndSelect(const TSString* name, std::uint32_t setClass) {
    // Here and in the other exports that take a set name, a null name goes on as an empty string.
    return code(CreateSetAndSelect(name ? *name : TSString(), ClassID(setClass)));
}

std::uint32_t ModularyDuplicateSetAndSelect(const TSString* name, IPluginConfig* source,
                                            std::uint32_t setClass) {
    return code(DuplicateSetAndSelect(name ? *name : TSString(), source, ClassID(setClass)));
}

std::uint32_t ModularyRenameSet(const TSString* name, IPluginConfig* set) {
    return code(RenameSet(name ? *name : TSString(), set));
}

std::uint32_t ModularyDeleteSetAndReselect(std::int32_t index) { return code(DeleteSetAndReselect(index)); }

std::int32_t ModularyChangePluginEnabled(std::uint32_t id, bool16 enable) {
    // Any non-zero enable counts as true, and the result goes back as a plain integer.
    return static_cast<std::int32_t>(ChangePluginEnabled(PluginID(id), enable != kFalse));
}

// A null path becomes an empty file path. No result is returned here, unlike the import below.
void ModularyImportReplacingSets(const wchar_t* path) { ImportReplacingSets(fileAt(path ? path : L"")); }

std::uint32_t ModularyImportSetsAndSelect(const wchar_t* path) {
    return code(ImportSetsAndSelect(fileAt(path ? path : L"")));
}

std::uint32_t ModularyRescanPlugins(std::int32_t* count) { return code(RescanPlugins(count)); }

std::uint32_t ModularyWriteConfigFile() { return code(WriteConfigFile()); }

std::uint32_t ModularyEnablePlugin(std::uint32_t id, IPluginConfig* set, bool16 enable, bool16 includeClients,
                                   bool16 includeDependencies) {
    // The plug-in is identified by its number alone, since the name passed on is empty.
    return code(
        ProcessEnablePlugin(PluginID(id), TSString(), set, enable, includeClients, includeDependencies));
}

bool16 ModularyExportConfigs(const wchar_t* path, bool16 currentOnly) {
    // A null path returns false before anything is exported.
    return path && ExportConfigs(path, currentOnly != kFalse) ? kTrue : kFalse;
}

bool16 ModularyWritePluginList(const wchar_t* path) { return path && WritePluginList(path) ? kTrue : kFalse; }

// Returns how many plug-ins there are, even beyond the capacity, so a caller can pass null ids to
// learn the size and then call again. With a capacity of 2 and five plug-ins, two ids are written
// and 5 is returned.
std::int32_t ModularySortedPlugins(std::int32_t mode, std::uint32_t* ids, std::int32_t capacity) {
    InterfacePtr<IPluginInfoRepository> repository(QueryRepository());
    InterfacePtr<IPluginConfigList> list(QuerySetList());
    InterfacePtr<IPluginConfig> current(list ? list->GetCurrent() : nullptr);
    // The enumerator is given raw pointers. The three owners are declared before it and so are
    // released after it; keep that order.
    SortedPluginEnumerator plugins(repository.get(), current.get());
    plugins.SetSortMode(mode);
    std::int32_t count = 0;
    PluginID id;
    while (plugins.Next(&id, nullptr)) {
        if (ids && count < capacity) ids[count] = id.Get();
        ++count;
    }
    return count;
}

bool16 ModularyPluginFileVersion(const wchar_t* path, std::int32_t what, wchar_t* text,
                                 std::int32_t capacity) {
    std::wstring found;
    if (!path || !(what == 0 ? ProductVersionOf(path, &found) : CopyrightOf(path, &found))) return kFalse;
    copyOut(found, text, capacity);
    return kTrue;
}

bool16 ModularyPluginInfoField(std::uint32_t id, std::int32_t field, wchar_t* text, std::int32_t capacity) {
    const auto list = QuerySetList();
    const InterfacePtr<IPluginConfig> current(list ? list->GetCurrent() : nullptr);
    const InterfacePtr<IPluginViewData> data(CreatePluginViewData(PluginID(id), current.get()));
    // The first field whose widget number matches is copied out. An unknown number returns false
    // and leaves the buffer alone.
    for (const auto& [widget, value] : PluginInfoFields(data.get()))
        if (widget == static_cast<WidgetID>(field)) {
            copyOut(userText(value).GrabTString(), text, capacity);
            return kTrue;
        }
    return kFalse;
}

void ModularyDuplicateSetName(const TSString* name, TSString* result) {
    InterfacePtr<IPluginConfigList> list(QuerySetList());
    if (result) *result = DuplicateSetName(list.get(), name ? *name : TSString());
}

void ModularyUniqueSetName(const char* patternKey, TSString* result) {
    InterfacePtr<IPluginConfigList> list(QuerySetList());
    // A null pattern leaves the result unchanged, whereas a null name above is treated as empty.
    if (result && patternKey) *result = UniqueSetName(list.get(), patternKey);
}

}  // extern "C"
