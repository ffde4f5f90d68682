/*
 * Keeps the host's folders and its set of temporary files, and builds the file calls offered to
 * plug-ins on them. Folders given to setFolders take effect at the next start, which fills empty
 * ones from the user's application data. A file from makeTemporaryFile stays in the set until
 * removeTemporaryFile deletes it or end clears the rest. Calls that need this state look up
 * Host::current() each time and answer an empty file or kFalse when there is none.
 */
#include "FileServices.h"

#include "Host.h"
#include "HostLog.h"
#include "ModuleResources.h"
#include "lintel/FileUtils.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>

namespace lintel {
namespace {

// Held outside any FileServices object, so folders can be set before a host exists; they stay for
// later starts until replaced.
FileServices::Folders& nextFolders() {
    static FileServices::Folders folders;
    return folders;
}

std::wstring userFolder(const wchar_t* below) {
    wchar_t appData[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData))) return {};
    return std::wstring(appData) + L"\\Brivane" + below;
}

}  // namespace

// Compares path text, ignoring case, and does not look at the disk: two spellings of one file,
// such as a relative and a full path, count as different.
bool sameFile(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                TRUE) == CSTR_EQUAL;
}

std::wstring pathOf(const BVFile& file) {
    const tolvo::qrb::AString text = file.GetPathText();
    return std::wstring(text.Data() ? text.Data() : L"", text.UnitLength());
}

BVFile fileOf(const std::wstring& path) {
    BVFile file;
    file.SetTString(path.c_str());
    return file;
}

void FileServices::setFolders(Folders folders) { nextFolders() = std::move(folders); }

void FileServices::start() {
    folders_ = nextFolders();
    if (folders_.roaming.empty()) folders_.roaming = userFolder(L"");
    if (folders_.presets.empty()) folders_.presets = userFolder(L"\\Presets");
    if (folders_.workspace.empty()) folders_.workspace = userFolder(L"");
    temporaryFiles_.clear();
    editorOpens_.clear();
}

int FileServices::end() {
    // Counted before the loop, so the result tells how many files were never removed by their
    // users.
    const int left = static_cast<int>(temporaryFiles_.size());
    for (const auto& path : temporaryFiles_) {
        hostLog().note("temporary file " + toUtf8(path) + " removed at shut-down");
        DeleteFileW(path.c_str());
    }
    temporaryFiles_.clear();
    return left;
}

std::wstring FileServices::makeTemporaryFile(const std::wstring& requestedName) {
    wchar_t folder[MAX_PATH + 1] = {};
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    // A result above MAX_PATH is the size that would have been needed, not a length written.
    if (length == 0 || length > MAX_PATH) return {};
    // The system takes at most three characters of the prefix and makes the rest unique.
    const std::wstring prefix = requestedName.substr(0, 3);
    // With a unique number of 0 the system also creates the file, so the name is taken as soon as
    // it is returned.
    if (GetTempFileNameW(folder, prefix.c_str(), 0, path) == 0) return {};
    temporaryFiles_.insert(path);
    return path;
}

bool FileServices::removeTemporaryFile(const std::wstring& path) {
    const auto made = std::find_if(temporaryFiles_.begin(), temporaryFiles_.end(),
                                   [&](const std::wstring& p) { return sameFile(p, path); });
    if (made == temporaryFiles_.end()) return false;
    // A file that is already gone counts as removed. On any other failure it stays in the set, so
    // it can be tried again or is left to end().
    const bool removed = DeleteFileW(made->c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
    if (removed) temporaryFiles_.erase(made);
    return removed;
}

}  // namespace lintel

using lintel::Host;

BVFile FileUtils::GetApplicationFolder() {
    const std::wstring program = lintel::modulePath(nullptr);
    return lintel::fileOf(program.substr(0, program.find_last_of(L'\\')));
}

bool16 FileUtils::CreateResolvedPathName(const TSString& entry, TSString* resolved) {
    if (entry.IsWhiteSpace()) return kFalse;
    std::wstring path = ToWide(entry);
    // Drive and UNC paths are kept; others, even with a leading slash, are placed below the
    // program's folder, so "\Sets\a.txt" becomes that folder plus "\Sets\a.txt".
    const bool absolute = path.size() >= 2 && (path[1] == L':' || (path[0] == L'\\' && path[1] == L'\\'));
    if (!absolute) {
        const std::wstring program = lintel::modulePath(nullptr);
        const std::wstring folder = program.substr(0, program.find_last_of(L'\\'));
        path = folder + (path[0] == L'\\' || path[0] == L'/' ? L"" : L"\\") + path;
    }
    // Asked with no buffer, the call returns the size including the terminator; the second call
    // returns the length without it. A good result is therefore below length, and the resize drops
    // the spare unit.
    const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (length == 0) return kFalse;
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length) return kFalse;
    full.resize(written);
    if (resolved) {
        *resolved = TSString(full.c_str());
        resolved->SetTranslatable(kFalse);
    }
    return kTrue;
}

BVFile FileUtils::GetRoamingFolder() {
    Host* host = Host::current();
    return host ? lintel::fileOf(host->files().folders().roaming) : BVFile();
}

BVFile FileUtils::GetPresetsFolder() {
    Host* host = Host::current();
    return host ? lintel::fileOf(host->files().folders().presets) : BVFile();
}

// Starts no editor: the opening is only recorded with the host, and only for a file that exists.
bool16 FileUtils::OpenFileInEditor(const BVFile& file) {
    Host* host = Host::current();
    if (!host || !file.Exists()) return kFalse;
    host->files().recordEditorOpen(lintel::toUtf8(lintel::pathOf(file)));
    return kTrue;
}

BVFile WFileUtility::CreateTemporaryFile(const TSString& requestedName) {
    Host* host = Host::current();
    if (!host) return BVFile();
    const std::wstring path = host->files().makeTemporaryFile(ToWide(requestedName));
    return path.empty() ? BVFile() : lintel::fileOf(path);
}

bool16 WFileUtility::RemoveTemporaryFile(const BVFile& file) {
    Host* host = Host::current();
    return host && host->files().removeTemporaryFile(lintel::pathOf(file)) ? kTrue : kFalse;
}

// Only stores the name and forgets the previous file; SetUniqueName must follow before GetSysFile
// has anything to give.
void WFileUtility::SetTemporaryFile(const TSString& requestedName) {
    requestedName_ = requestedName;
    file_ = BVFile();
}

bool16 WFileUtility::SetUniqueName() {
    if (requestedName_.UnitLength() == 0) return kFalse;
    // Each call makes another file; an earlier one stays in the host's set until it is removed.
    file_ = CreateTemporaryFile(requestedName_);
    return file_.IsEmpty() ? kFalse : kTrue;
}

BVFile WFileUtility::GetSysFile() const { return file_; }

bool16 WFileUtility::FileExists(const BVFile& file) {
    const DWORD attributes = GetFileAttributesW(lintel::pathOf(file).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) ? kTrue : kFalse;
}

bool16 WFileUtility::DeleteFileW(const BVFile& file) {
    if (file.IsEmpty()) return kFalse;
    // Tried first so that a temporary file also leaves the host's set; otherwise end() would still
    // count it as left over.
    if (RemoveTemporaryFile(file)) return kTrue;
    const std::wstring path = lintel::pathOf(file);
    return ::DeleteFileW(path.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND ? kTrue : kFalse;
}
