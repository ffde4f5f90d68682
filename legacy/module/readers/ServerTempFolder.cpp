#include "ServerTempFolder.h"

#include "tsmodule/ModuleMemory.h"
#include "tsmodule/ModuleTrace.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

const char* const ServerTempFolder::kNamePrefix = "TSReaderTemp-";

namespace {

std::string tempRoot() {
    char folder[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathA(sizeof folder, folder);
    if (length == 0 || length > MAX_PATH) return {};
    return std::string(folder, length);
}

// Deletes everything in the folder, however deep, and answers how many
// entries are left: a file still open, or a folder that would not go though
// nothing was left in it. Each one left goes to the trace.
uint32_t removeContents(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    uint32_t left = 0;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        const std::string entry = folder + "\\" + name;
        SetFileAttributesA(entry.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // A link to a folder elsewhere goes itself; what it points to is not ours.
            const bool link = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
            const uint32_t inside = link ? 0 : removeContents(entry);
            left += inside;
            if (inside != 0 || RemoveDirectoryA(entry.c_str())) continue;
        } else if (DeleteFileA(entry.c_str())) {
            continue;
        }
        ++left;
        tsmodule::trace("Left in a reader server's temporary folder: %s\n", entry.c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return left;
}

// Only a process that is certainly gone gives up its folder: one that cannot
// be asked (another user's, say) keeps it.
bool processIsGone(DWORD processId) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
    if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

// The process a folder's name gives, or 0 for a name that is not one of ours.
DWORD ownerOf(const char* name) {
    const size_t prefix = std::strlen(ServerTempFolder::kNamePrefix);
    if (std::strncmp(name, ServerTempFolder::kNamePrefix, prefix) != 0) return 0;
    char* end = nullptr;
    const unsigned long owner = std::strtoul(name + prefix, &end, 10);
    return end != name + prefix && *end == '-' ? static_cast<DWORD>(owner) : 0;
}

void clearFoldersOfEndedProcesses(const std::string& root) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((root + ServerTempFolder::kNamePrefix + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
        const DWORD owner = ownerOf(found.cFileName);
        if (owner == 0 || owner == GetCurrentProcessId() || !processIsGone(owner)) continue;
        const std::string folder = root + found.cFileName;
        if (removeContents(folder) == 0) RemoveDirectoryA(folder.c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

}  // namespace

bool ServerTempFolder::create() {
    if (exists()) return true;
    const std::string root = tempRoot();
    if (root.empty()) return false;
    clearFoldersOfEndedProcesses(root);
    // Several channels of one process, one after the other or a folder its
    // predecessor under the same process id left: the first free number.
    for (unsigned number = 0; number < 1000; ++number) {
        char name[64];
        std::snprintf(name, sizeof name, "%s%lu-%u", kNamePrefix,
                      static_cast<unsigned long>(GetCurrentProcessId()), number);
        const std::string folder = root + name;
        if (CreateDirectoryA(folder.c_str(), nullptr)) {
            path_ = folder;
            return true;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    return false;
}

std::wstring ServerTempFolder::serverEnvironment() const {
    std::wstring block;
    wchar_t* strings = GetEnvironmentStringsW();
    if (strings != nullptr) {
        for (const wchar_t* entry = strings; *entry != L'\0'; entry += std::wcslen(entry) + 1) {
            if (_wcsnicmp(entry, L"TMP=", 4) == 0 || _wcsnicmp(entry, L"TEMP=", 5) == 0) continue;
            block.append(entry).push_back(L'\0');
        }
        FreeEnvironmentStringsW(strings);
    }
    const int length = MultiByteToWideChar(CP_ACP, 0, path_.c_str(), -1, nullptr, 0);
    std::wstring folder(length > 0 ? static_cast<size_t>(length) : 1, L'\0');
    MultiByteToWideChar(CP_ACP, 0, path_.c_str(), -1, folder.data(), length);
    folder.resize(std::wcslen(folder.c_str()));
    for (const wchar_t* name : {L"TMP=", L"TEMP="}) block.append(name).append(folder).push_back(L'\0');
    block.push_back(L'\0');
    return block;
}

uint32_t ServerTempFolder::clear() const { return exists() ? removeContents(path_) : 0; }

void ServerTempFolder::remove() {
    if (!exists()) return;
    if (const uint32_t left = clear()) {
        tsmodule::reportFilesLeft(left);
    } else {
        RemoveDirectoryA(path_.c_str());
    }
    path_.clear();
}
