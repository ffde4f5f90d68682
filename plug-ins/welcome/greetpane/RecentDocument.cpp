#include "greetpane/RecentDocument.h"

#include <windows.h>

namespace greetpane {

bool isOpenableFile(const std::wstring& path) {
    if (path.empty() || path.find(L'\0') != std::wstring::npos) return false;
    // A device name ("CON", "LPT1", "\\.\PhysicalDrive0") is no document even
    // though the system answers for it: opening one could block or write to it.
    if (path.rfind(L"\\\\.\\", 0) == 0) return false;
    const HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ordinary = GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) &&
                          !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
    CloseHandle(file);
    return ordinary;
}

void openRecentDocument(const std::wstring& path, DocumentOpener& opener) {
    if (!isOpenableFile(path)) {
        opener.setGlobalError(kRecentFileMissing);
        return;
    }
    opener.openFile(path);
}

}  // namespace greetpane
