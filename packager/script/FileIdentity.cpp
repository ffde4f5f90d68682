/*
 * Opens both paths and compares volume serial number and file index, so two spellings or hard
 * links of one file match; a path that cannot be opened matches nothing.
 */
#include "FileIdentity.h"

#include <windows.h>

namespace halvorn {

namespace {

bool identify(const wchar_t* path, BY_HANDLE_FILE_INFORMATION& information) {
    // Access 0 is enough to query attributes, full sharing tolerates other open handles, and the
    // backup flag lets directories open too.
    HANDLE file = CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool known = GetFileInformationByHandle(file, &information) != 0;
    CloseHandle(file);
    return known;
}

}  // namespace

bool IsSameFile(const wchar_t* first, const wchar_t* second) {
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    if (!identify(first, a) || !identify(second, b)) return false;
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

}  // namespace halvorn
