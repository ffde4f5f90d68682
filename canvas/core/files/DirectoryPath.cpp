/*
 * Builds folder paths and checks or creates the folders on disk. Text is stripped of its trailing
 * separator and brought into stored form before it becomes a DirectoryPath; the long form is made
 * only for the call into Windows.
 */
#include "canvas_core/files/DirectoryPath.h"

#include "canvas_core/files/FileExceptions.h"
#include "canvas_core/files/FilePath.h"
#include "canvas_core/files/PathForms.h"

#include <windows.h>
// shlobj.h needs the types of windows.h.
#include <shlobj.h>

#include <vector>

namespace zelcore::filesupport {
namespace {

constexpr DWORD kModulePathCapacity = 32767;

std::wstring readModuleFolder() {
    std::vector<wchar_t> buffer(kModulePathCapacity);
    // A null module means the running program, so cutting off the file name leaves the program's
    // folder.
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), kModulePathCapacity);
    return stripTrailingSeparator(textBeforeLastSeparator(std::wstring(buffer.data(), length)));
}

bool isDriveName(const std::wstring& path) { return path.size() == 2 && path[1] == L':'; }

}  // namespace

DirectoryPath DirectoryPath::FromString(const std::wstring& text) {
    return DirectoryPath(storedPathForm(stripTrailingSeparator(text)));
}

DirectoryPath DirectoryPath::MakeChild(const DirectoryPath& parent, const std::wstring& name) {
    const std::wstring& base = parent.path_;
    // A base that already ends in a backslash must not get a second one.
    const bool endsWithSeparator = !base.empty() && base.back() == L'\\';
    const std::wstring joined = endsWithSeparator ? base + name : base + L"\\" + name;
    return DirectoryPath(storedPathForm(stripTrailingSeparator(joined)));
}

DirectoryPath DirectoryPath::ModuleFolder() {
    // Filled on first use without a lock: every caller runs on the interface thread.
    static const std::wstring folder = readModuleFolder();
    return FromString(folder);
}

DirectoryPath DirectoryPath::UserDataFolder() {
    wchar_t buffer[MAX_PATH] = {};
    // The flag makes Windows create the folder if it is missing.
    const HRESULT result =
        SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, buffer);
    // Without a user folder the program's own folder takes its place, so callers get no error.
    if (FAILED(result)) return ModuleFolder();
    return DirectoryPath(storedPathForm(stripTrailingSeparator(buffer)));
}

DirectoryPath DirectoryPath::GetParent() const {
    return FromString(stripTrailingSeparator(textBeforeLastSeparator(path_)));
}

bool DirectoryPath::Exists() const {
    // "C:" alone means the current folder on that drive; "C:\" is its root.
    const std::wstring tested = isDriveName(path_) ? path_ + L"\\" : path_;
    const DWORD attributes = GetFileAttributesW(longPathForm(tested).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Makes one level only: under a missing parent it throws. A name that already exists counts as
// done, so calling it twice is fine.
void DirectoryPath::Create() const {
    if (CreateDirectoryW(longPathForm(path_).c_str(), nullptr)) return;
    // Read at once, before another call can change it.
    const DWORD error = GetLastError();
    if (error == 0 || error == ERROR_ALREADY_EXISTS) return;
    throw dir_exception(FilePath(*this));
}

}  // namespace zelcore::filesupport
