/*
 * Spells a document's path in the system code page, falling back to the file's short name when the
 * full one has characters that page lacks.
 */
#include "marvosa/host/DocumentPath.h"

#include <windows.h>

#include <cstring>

namespace mvhost {
namespace {

std::string ansi(const std::wstring& wide, BOOL* lost) {
    // The flag keeps Windows from swapping in lookalike characters, so these count as lost too.
    // Length -1 makes the size include the terminator.
    const int size =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, nullptr, 0, nullptr, lost);
    std::string narrow(size > 0 ? static_cast<std::size_t>(size) : 1, '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, narrow.data(), size, nullptr, lost);
    narrow.resize(std::strlen(narrow.c_str()));
    return narrow;
}

}  // namespace

const char* const kNoAnsiDocumentPath =
    "its name cannot be spelled in the system code page and the file system gives it no short name";

std::optional<std::string> AnsiDocumentPath(const std::filesystem::path& document) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(document, error);
    const std::wstring full = error ? document.wstring() : absolute.wstring();
    BOOL lost = FALSE;
    std::string narrow = ansi(full, &lost);
    if (!lost) return narrow;
    wchar_t shortPath[MAX_PATH];
    const DWORD length = GetShortPathNameW(full.c_str(), shortPath, MAX_PATH);
    // Zero means failure; a value of MAX_PATH or more is the size needed, with no path written.
    if (length == 0 || length >= MAX_PATH) return std::nullopt;
    BOOL shortLost = FALSE;
    std::string spelled = ansi(shortPath, &shortLost);
    if (shortLost) return std::nullopt;
    return spelled;
}

}  // namespace mvhost
