/*
 * Finds Win32 resources in a loaded module, lists their IDs, and gives module paths and UTF-8 text
 * as standard strings. The find functions differ in how the caller names type and resource;
 * numbers become pointer form through MAKEINTRESOURCEW, and the search itself is done in lookUp.
 * The spans returned view the module's own memory rather than a copy, so they hold only while the
 * module stays loaded.
 */
#include "ModuleResources.h"

namespace lintel {

namespace {

BOOL CALLBACK collectID(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR ids) {
    // A resource named by text has no number to report, so it is left out of the list.
    if (IS_INTRESOURCE(name)) {
        reinterpret_cast<std::vector<std::uint32_t>*>(ids)->push_back(
            static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(name)));
    }
    // TRUE asks for the next name; FALSE would end the enumeration here.
    return TRUE;
}

// Type and name each a number made a pointer, or a text.
std::optional<std::span<const std::uint8_t>> lookUp(HMODULE module, const wchar_t* type,
                                                    const wchar_t* name) {
    HRSRC found = FindResourceW(module, name, type);
    if (!found) return std::nullopt;
    HGLOBAL loaded = LoadResource(module, found);
    // LockResource only yields a pointer into the loaded module, so there is nothing to unlock or
    // free afterwards.
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return std::nullopt;
    return std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(bytes),
                                         SizeofResource(module, found));
}

}  // namespace

std::optional<std::span<const std::uint8_t>> findResource(HMODULE module, std::uint16_t type,
                                                          std::uint32_t id) {
    return findResource(module, MAKEINTRESOURCEW(type), id);
}

std::optional<std::span<const std::uint8_t>> findResource(HMODULE module, const wchar_t* type,
                                                          std::uint32_t id) {
    return lookUp(module, type, MAKEINTRESOURCEW(id));
}

std::optional<std::span<const std::uint8_t>> findNamedResource(HMODULE module, std::uint16_t type,
                                                               const wchar_t* name) {
    return lookUp(module, MAKEINTRESOURCEW(type), name);
}

std::vector<std::uint32_t> resourceIDs(HMODULE module, std::uint16_t type) {
    std::vector<std::uint32_t> ids;
    // A module without resources of this type makes the call fail, which leaves the list empty.
    EnumResourceNamesW(module, MAKEINTRESOURCEW(type), collectID, reinterpret_cast<LONG_PTR>(&ids));
    return ids;
}

std::wstring modulePath(HMODULE module) {
    // A path may be longer than MAX_PATH; a full buffer means it was cut.
    for (DWORD capacity = MAX_PATH; capacity <= 32768 * 2; capacity *= 2) {
        std::wstring path(capacity, L'\0');
        const DWORD length = GetModuleFileNameW(module, path.data(), capacity);
        if (length == 0) return {};
        // A path that fits gives its length without the terminator, a cut one gives the capacity:
        // 259 characters fit the first buffer of 260, while 260 need the next try with 520.
        if (length < capacity) {
            path.resize(length);
            return path;
        }
    }
    return {};
}

std::string toUtf8(const std::wstring& text) {
    // WideCharToMultiByte treats a length of zero as an error, so empty text is answered here.
    if (text.empty()) return {};
    // The first call only measures. As the length is passed explicitly, the size counts no
    // terminator and the string gets exactly the text's bytes.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string result(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr,
                        nullptr);
    return result;
}

}  // namespace lintel
