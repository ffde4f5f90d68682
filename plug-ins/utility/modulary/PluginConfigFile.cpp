/*
 * Carries plug-in sets and plug-in details from the session into text files. For a set it gathers
 * the disabled plug-ins, expresses their files relative to the application folder, has the text
 * helpers format the result and then replaces the target file. The configuration file is read
 * before it is replaced, because part of its content is carried over. Paths are wide for file
 * calls and in the system code page inside the files, with widePath and narrowPath converting
 * between them.
 */
#include "PluginConfigFile.h"

#include "ModularyAccess.h"
#include "VersionResource.h"
#include "lintel/FileUtils.h"
#include "lintel/Product.h"
#include "text/ExportFile.h"
#include "text/PluginListCsv.h"
#include "text/TextFile.h"

#include <windows.h>

#include <filesystem>

namespace modulary {

std::wstring widePath(const std::string& path) {
    const TSString text = fromCodePage(path);
    return ToWide(text);
}

std::string narrowPath(const std::wstring& path) { return toCodePage(TSString(path.c_str())); }

std::wstring ConfigFilePath() {
    const BVFile folder = FileUtils::GetRoamingFolder();
    if (folder.IsEmpty()) return {};
    return pathOf(folder) + L"\\PlugInConfig.txt";
}

namespace {

std::string resolved(const std::string& entry) {
    TSString full;
    // An entry that cannot be resolved gives an empty string, which identity below tests for.
    if (!FileUtils::CreateResolvedPathName(fromCodePage(entry), &full)) return {};
    return toCodePage(full);
}

// Gives one result for spellings of a path that differ only in letter case or that resolve to the
// same full path. A path that cannot be resolved is put in upper case as it was given.
std::string identity(const std::string& path) {
    std::string full = resolved(path);
    if (full.empty()) full = path;
    CharUpperBuffA(full.data(), static_cast<DWORD>(full.size()));
    return full;
}

text::ConfigTxtFiles diskFiles() {
    return {
        [](const std::string& path, std::string* bytes) { return text::readTextFile(widePath(path), bytes); },
        resolved, identity};
}

bool sameFolder(const std::wstring& a, const std::wstring& b) {
    // An ordinal comparison that ignores case, so the result does not depend on the user's locale.
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                TRUE) == CSTR_EQUAL;
}

std::wstring trimmedFolder(std::wstring path) {
    while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
    return path;
}

}  // namespace

bool ReadPluginConfigTxt(text::PluginConfigTxtContents& contents) {
    const std::wstring path = ConfigFilePath();
    return !path.empty() && text::readPluginConfigTxt(narrowPath(path), diskFiles(), contents);
}

std::string ProductWord() {
    // The editorial product runs under feature sets 0x2xx and those above 0xFEFF.
    const std::uint32_t featureSet = Product::GetLocale() >> 16;
    // Both ends of the range belong to it: 0x2FF gives the first word, 0x300 the second. 0xFEFF
    // itself also gives the second.
    return featureSet > 0xFEFF || (featureSet >= 0x200 && featureSet <= 0x2FF) ? "Scrivlet" : "Brivane";
}

// Climbs from the file towards the root, putting each name in front of the result, until the
// parent is the application folder. With C:\App as that folder, C:\App\Plug\x.dat gathers x.dat,
// then Plug\x.dat, and stops.
bool RelativePath(const BVFile& file, std::wstring* relative) {
    const std::wstring application = trimmedFolder(pathOf(FileUtils::GetApplicationFolder()));
    // Normalised first because the climb compares names only: C:\App\..\x.dat would otherwise pass
    // for a file below C:\App. Trailing slashes go too, since they would make the first file name
    // empty.
    std::filesystem::path path = std::filesystem::path(trimmedFolder(pathOf(file))).lexically_normal();
    std::wstring joined;
    for (;;) {
        const std::filesystem::path parent = path.parent_path();
        // At the root there is nothing left to climb, so the file lies elsewhere. The caller's
        // string is not touched in that case.
        if (!path.has_relative_path() || parent == path) return false;
        const std::wstring name = path.filename().wstring();
        joined = joined.empty() ? name : name + L"\\" + joined;
        if (sameFolder(trimmedFolder(parent.wstring()), application)) break;
        path = parent;
    }
    if (relative) *relative = joined;
    return true;
}

std::vector<std::string> ExcludeEntries(IPluginConfig* set) {
    std::vector<std::string> entries;
    InterfacePtr<IPluginInfoRepository> repository(QueryRepository());
    if (!set || !repository) return entries;
    const std::int32_t count = set->CountEntries();
    for (std::int32_t n = 0; n < count; ++n) {
        TSString name;
        const PluginID id = set->GetEntry(n, &name);
        BVFile file;
        // An entry is left out when the set reports it as enabled or the repository has no file
        // for it, as there would be no path to write.
        if (set->IsEnabled(id, name) || !repository->GetFile(id, name, &file) || file.IsEmpty()) continue;
        std::wstring relative;
        entries.push_back(narrowPath(RelativePath(file, &relative) ? relative : pathOf(file)));
    }
    return entries;
}

namespace {

// The new text is written in full beside the path first; an existing file then
// changes places with it through the host, so the path holds either the old or
// the new text whole, never a part.
bool replaceFile(const std::wstring& path, const std::string& text) {
    // With no file there to change places with, the text helper writes to the path directly.
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return text::replaceTextFile(path, text);
    const std::wstring temporary = text::writeFileBeside(path, text);
    // Without a complete new text the swap is not attempted.
    if (temporary.empty()) return false;
    const bool swapped = FileUtils::SwapFiles(fileAt(path), fileAt(temporary));
    // After a swap it holds the old text, after a failure the new one.
    DeleteFileW(temporary.c_str());
    return swapped;
}

// Creates one level at most, as CreateDirectoryW fails when the parent folder is missing. An
// ordinary file of that name counts as not ready.
bool folderReady(const std::wstring& folder) {
    if (folder.empty()) return false;
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return CreateDirectoryW(folder.c_str(), nullptr) != 0;
}

}  // namespace

// Each step that fails returns its own message key. The text is replaced only in the last step, so
// an earlier failure leaves the existing text as it was.
WriteResult WriteConfigFileForCurrentSet() {
    const BVFile roaming = FileUtils::GetRoamingFolder();
    if (roaming.IsEmpty() || !folderReady(pathOf(roaming))) return {kFailure, "Modulary-No Plugin dir"};
    const std::wstring path = ConfigFilePath();
    InterfacePtr<IPluginConfigList> list(QuerySetList());
    InterfacePtr<IPluginConfig> current(list ? list->GetCurrent() : nullptr);

    text::PluginConfigTxtContents contents;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        // Done ahead of the replacement, so that a file which has to stay read-only is reported
        // under its own message.
        if (!FileUtils::ClearReadOnlyAttribute(fileAt(path)))
            return {kFailure, "Modulary-Config not writeable"};
        // What the user put there besides the exclusions stays; the rest is ours.
        text::PluginConfigTxtContents existing;
        // An existing file that cannot be read is no failure; the include and required lists then
        // simply start empty.
        if (ReadPluginConfigTxt(existing)) {
            contents.include = std::move(existing.include);
            contents.excludeRequired = std::move(existing.excludeRequired);
        }
    }
    // Without a current set this list is empty, and the file is still written.
    contents.exclude = ExcludeEntries(current.get());
    if (!replaceFile(path, text::formatPluginConfigTxt(contents, ProductWord())))
        return {kFailure, "Modulary-Bad write"};
    return {kSuccess, ""};
}

namespace {

// The set must not be null; both callers test it first. A plug-in whose file is unknown or lies
// outside the application folder is still exported, by its id and without a relative path.
text::ExportedSet exportedSet(IPluginConfig* set, IPluginInfoRepository* repository) {
    text::ExportedSet exported;
    TSString name;
    set->GetName(&name);
    exported.name = toCodePage(name);
    const std::int32_t count = set->CountEntries();
    for (std::int32_t n = 0; n < count; ++n) {
        TSString pluginName;
        const PluginID id = set->GetEntry(n, &pluginName);
        if (set->IsEnabled(id, pluginName)) continue;
        text::ExportedPlugin plugin;
        plugin.id = id.Get();
        BVFile file;
        std::wstring relative;
        if (repository && repository->GetFile(id, pluginName, &file) && RelativePath(file, &relative))
            plugin.relativePath = narrowPath(relative);
        exported.disabled.push_back(plugin);
    }
    return exported;
}

}  // namespace

bool ExportConfigs(const std::wstring& path, bool currentOnly) {
    InterfacePtr<IPluginConfigList> list(QuerySetList());
    InterfacePtr<IPluginInfoRepository> repository(QueryRepository());
    if (!list) return false;
    std::vector<text::ExportedSet> sets;
    // The current set is exported even when it is built in, while the full export passes over
    // built-in sets. Having no current set still writes a file, with no sets in it.
    if (currentOnly) {
        InterfacePtr<IPluginConfig> current(list->GetCurrent());
        if (current) sets.push_back(exportedSet(current.get(), repository.get()));
    } else {
        for (std::int32_t index = 0; index < list->Count(); ++index) {
            InterfacePtr<IPluginConfig> set(list->GetConfig(index));
            if (set && !set->IsBuiltIn()) sets.push_back(exportedSet(set.get(), repository.get()));
        }
    }
    if (!replaceFile(path, text::formatExportFile(sets, ProductWord()))) return false;
    FileTypeInfo info;
    // Marking the file's type is an extra step: when the type is not known, the export still
    // counts as done.
    if (FileUtils::GetFileTypeInfo(kPlugInSetFileType, &info))
        WFileUtility::SetFileCreatorType(fileAt(path), info);
    return true;
}

bool WritePluginList(const std::wstring& path) {
    InterfacePtr<IPluginInfoRepository> repository(QueryRepository());
    if (!repository) return false;
    std::vector<text::PluginListRow> rows;
    for (std::int32_t index = 0; index < repository->Count(); ++index) {
        TSString name;
        const PluginID id = repository->GetAt(index, &name);
        // Positions whose id is 0 get no row.
        if (id.Get() == 0) continue;
        text::PluginListRow row;
        row.name = toCodePage(name);
        std::int32_t major = 0, minor = 0;
        TSString versionText;
        repository->GetVersion(id, name, &major, &minor, &versionText);
        row.version = std::to_string(major) + "." + std::to_string(minor);
        BVFile file;
        repository->GetFile(id, name, &file);
        const std::wstring filePath = pathOf(file);
        std::wstring product;
        // A row carries two versions: the repository's numbers, where 7 and 2 give "7.2", and the
        // product version read from the file itself, with a fixed word when that cannot be read.
        row.fileVersion = ProductVersionOf(filePath, &product) ? narrowPath(product) : "Unavailable";
        row.path = narrowPath(filePath);
        row.active = repository->IsLoaded(id, name) ? "active" : "inactive";
        std::wstring copyright;
        if (CopyrightOf(filePath, &copyright)) row.copyright = narrowPath(copyright);
        row.versionText = toCodePage(versionText);
        rows.push_back(std::move(row));
    }
    return replaceFile(path, text::formatPluginList(rows));
}

}  // namespace modulary
