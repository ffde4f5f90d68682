/*
 * Reads a file whole as raw bytes, and replaces one by way of a temporary file that is written,
 * flushed and closed before it is moved over the target. Line ends are expanded only on writing; a
 * reader gets them as stored. A failed write or move deletes the temporary file.
 */
#include "TextFile.h"

#include <windows.h>

namespace modulary::text {

bool readTextFile(const std::wstring& path, std::string* bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    // The limit is tested before any memory is taken, and also keeps the size within the DWORD
    // that ReadFile takes.
    bool ok = GetFileSizeEx(file, &size) && static_cast<unsigned long long>(size.QuadPart) <= kMaxTextFile;
    std::string read;
    if (ok) {
        read.resize(static_cast<std::size_t>(size.QuadPart));
        DWORD got = 0;
        // An empty file succeeds without a read; a short read counts as failure.
        ok = read.empty() || (ReadFile(file, read.data(), static_cast<DWORD>(read.size()), &got, nullptr) &&
                              got == read.size());
    }
    CloseHandle(file);
    if (ok && bytes) *bytes = std::move(read);
    return ok;
}

namespace {

std::string onDisk(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        // Expects bare "\n": "a\nb" becomes "a\r\nb", while a "\r" already there would be doubled.
        if (c == '\n') out.push_back('\r');
        out.push_back(c);
    }
    return out;
}

std::wstring folderOf(const std::wstring& path) {
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

bool writeAll(const std::wstring& path, const std::string& bytes) {
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = bytes.empty() ||
              (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
               written == bytes.size());
    ok = FlushFileBuffers(file) && ok;
    // CloseHandle stands first so that the handle is closed even after a failed write.
    return CloseHandle(file) && ok;
}

}  // namespace

std::wstring writeFileBeside(const std::wstring& path, const std::string& text) {
    wchar_t temporary[MAX_PATH] = {};
    // With 0 as the number, Windows picks a free name and creates the file. Sharing the target's
    // folder keeps the later move on one volume, since that move does not allow copying.
    if (GetTempFileNameW(folderOf(path).c_str(), L"Plu", 0, temporary) == 0) return {};
    if (!writeAll(temporary, onDisk(text))) {
        DeleteFileW(temporary);
        return {};
    }
    return temporary;
}

bool replaceTextFile(const std::wstring& path, const std::string& text) {
    const std::wstring temporary = writeFileBeside(path, text);
    if (temporary.empty()) return false;
    if (!MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace modulary::text
