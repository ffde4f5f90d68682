/*
 * Reads one named text from a file's Windows version resource. Both public functions go through
 * versionString, which loads the resource, takes the first translation listed and looks the name
 * up in that translation's string table. If a step fails, the result is false and the caller's
 * text stays untouched.
 */
#include "VersionResource.h"

#include <windows.h>

#include <cstdio>
#include <vector>

namespace modulary {
namespace {

bool versionString(const std::wstring& path, const wchar_t* name, std::wstring* text) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0) return false;
    std::vector<unsigned char> block(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data())) return false;
    struct Translation {
        WORD language, codePage;
    };
    Translation* translations = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                        &length) ||
        length < sizeof(Translation))
        return false;
    wchar_t query[96];
    // Both numbers are padded to four hex digits: language 0x0409 with code page 0x04B0 gives
    // \StringFileInfo\040904B0\ProductVersion.
    std::swprintf(query, 96, L"\\StringFileInfo\\%04hX%04hX\\%ls", translations[0].language,
                  translations[0].codePage, name);
    // The value points into block, so it is copied before block goes out of scope.
    wchar_t* value = nullptr;
    UINT units = 0;
    if (!VerQueryValueW(block.data(), query, reinterpret_cast<void**>(&value), &units) || !value)
        return false;
    // The count may include the terminator.
    std::wstring found(value, units);
    while (!found.empty() && found.back() == L'\0') found.pop_back();
    if (text) *text = found;
    return true;
}

}  // namespace

bool ProductVersionOf(const std::wstring& path, std::wstring* text) {
    return versionString(path, L"ProductVersion", text);
}

bool CopyrightOf(const std::wstring& path, std::wstring* text) {
    return versionString(path, L"LegalCopyright", text);
}

}  // namespace modulary
