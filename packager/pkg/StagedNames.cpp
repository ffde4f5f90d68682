#include "StagedNames.h"

#include <cwctype>

namespace pkg {
namespace {

constexpr std::wstring_view kPrefix = L"~pkgstage-";
constexpr std::wstring_view kSuffix = L".tmp";

// Digits up to the first character that is not one; none for no digits or a value past 32 bits.
std::optional<DWORD> number(std::wstring_view& text) {
    uint64_t value = 0;
    size_t digits = 0;
    while (digits < text.size() && std::iswdigit(text[digits])) {
        value = value * 10 + static_cast<uint64_t>(text[digits] - L'0');
        if (value > MAXDWORD) return std::nullopt;
        ++digits;
    }
    if (digits == 0) return std::nullopt;
    text.remove_prefix(digits);
    return static_cast<DWORD>(value);
}

// A process id that names no running process. One that cannot be asked about (another user's)
// counts as running, and so does this process: its staged files may be in use.
bool hasEnded(DWORD process) {
    if (process == GetCurrentProcessId()) return false;
    HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, process);
    if (!handle) return GetLastError() == ERROR_INVALID_PARAMETER;
    const bool ended = WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
    CloseHandle(handle);
    return ended;
}

}  // namespace

std::wstring StagedFileName(DWORD process, unsigned number) {
    return std::wstring(kPrefix) + std::to_wstring(process) + L"-" + std::to_wstring(number) +
           std::wstring(kSuffix);
}

std::optional<DWORD> StagingProcess(std::wstring_view fileName) {
    if (fileName.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    fileName.remove_prefix(kPrefix.size());
    const std::optional<DWORD> process = number(fileName);
    if (!process || fileName.empty() || fileName.front() != L'-') return std::nullopt;
    fileName.remove_prefix(1);
    if (!number(fileName) || fileName != kSuffix) return std::nullopt;
    return process;
}

int RemoveStaleStagedFiles(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE search =
        FindFirstFileW((folder + std::wstring(kPrefix) + L"*" + std::wstring(kSuffix)).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    int removed = 0;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const std::optional<DWORD> process = StagingProcess(found.cFileName);
        if (process && hasEnded(*process) && DeleteFileW((folder + found.cFileName).c_str())) ++removed;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return removed;
}

}  // namespace pkg
