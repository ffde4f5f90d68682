/*
 * Supplies the bytes that movies are made from. Opened files are held whole in memory under small
 * positive reference numbers until they are closed, and URLs are looked up in a table that setURL
 * fills. Both tables are plain statics without locking, so calls from several threads need their
 * own ordering.
 */
#include "MovieSources.h"

#include <windows.h>

#include <map>

namespace quicktime {
namespace {

// 256 MiB, or 268435456 bytes; a file of exactly this size is still read.
constexpr LONGLONG kLargestFile = 256LL << 20;

struct Files {
    std::map<std::int16_t, std::vector<std::uint8_t>> open;
    std::int16_t next = 1;
};

Files& files() {
    static Files held;
    return held;
}

std::map<std::string, URLTarget>& urls() {
    static std::map<std::string, URLTarget> table;
    return table;
}

}  // namespace

OSErr readWholeFile(const std::wstring& path, std::vector<std::uint8_t>& bytes) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return kFileNotFoundErr;
    LARGE_INTEGER size{};
    OSErr result = kNoErr;
    if (!GetFileSizeEx(file, &size))
        result = kFileNotFoundErr;
    else if (size.QuadPart > kLargestFile)
        result = kMemFullErr;
    if (result == kNoErr) {
        bytes.resize(std::size_t(size.QuadPart));
        DWORD read = 0;
        // An empty file skips the read and succeeds with no bytes; readMovieFile then answers
        // kNoMovieFound. A short read counts as failure.
        if (!bytes.empty() &&
            (!ReadFile(file, bytes.data(), DWORD(bytes.size()), &read, nullptr) || read != bytes.size()))
            result = kFileNotFoundErr;
    }
    CloseHandle(file);
    return result;
}

bool pathOfName(const unsigned char* pascalName, std::wstring& path) {
    const int length = pascalName[0];
    if (length == 0) return false;
    const char* name = reinterpret_cast<const char*>(pascalName + 1);
    // The first call only measures. MB_ERR_INVALID_CHARS makes it fail on bytes the code page does
    // not know instead of replacing them.
    const int wide = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, name, length, nullptr, 0);
    if (wide <= 0) return false;
    path.assign(std::size_t(wide), L'\0');
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, name, length, path.data(), wide);
    return true;
}

std::int16_t openMovieFile(std::vector<std::uint8_t> bytes) {
    Files& held = files();
    // Skips numbers still in use. After 32767 the counter wraps to a negative value, which sends
    // it back to 1.
    while (held.open.count(held.next) != 0 || held.next <= 0)
        held.next = std::int16_t(held.next <= 0 ? 1 : held.next + 1);
    const std::int16_t reference = held.next++;
    held.open.emplace(reference, std::move(bytes));
    return reference;
}

const std::vector<std::uint8_t>* movieFileBytes(std::int16_t resRefNum) {
    const auto found = files().open.find(resRefNum);
    // Opening other files does not move the entry in a map, so the pointer holds until this one is
    // closed.
    return found == files().open.end() ? nullptr : &found->second;
}

bool closeMovieFile(std::int16_t resRefNum) { return files().open.erase(resRefNum) != 0; }

int liveMovieFiles() { return static_cast<int>(files().open.size()); }

void setURL(const std::string& url, const wchar_t* path, OSErr error) {
    if (!path && error == kNoErr) {
        urls().erase(url);
        return;
    }
    // A path wins over an error passed with it: the entry then stores kNoErr.
    urls()[url] = URLTarget{path ? path : L"", path ? kNoErr : error};
}

URLTarget resolveURL(const std::string& url) {
    const auto found = urls().find(url);
    return found == urls().end() ? URLTarget{} : found->second;
}

void clearURLs() { urls().clear(); }

}  // namespace quicktime
