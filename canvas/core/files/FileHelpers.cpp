/*
 * Small file operations on plain string paths, reporting failure by result or not at all instead
 * of throwing. Text is written to a temporary file beside the target, flushed, closed and then
 * moved over it, so a failed write leaves the old file as it was.
 */
#include "canvas_core/files/FileHelpers.h"

#include "canvas_core/files/PathForms.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

namespace zelcore::filesupport {
namespace {

// Expects bare line feeds: "a\n" becomes "a\r\n", while an existing "\r\n" would get a second
// "\r".
std::string withCrLf(const std::string& text) {
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n') result.push_back('\r');
        result.push_back(c);
    }
    return result;
}

// Beside the target, so the final move stays on one volume and cannot half-copy.
std::wstring temporaryNameBeside(const std::wstring& path) {
    // The process id separates programs and the counter separates calls within one, also across
    // threads.
    static std::atomic<unsigned> counter{0};
    return path + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(counter++) + L".tmp";
}

bool writeWholeFile(const std::wstring& longPath, const std::string& bytes) {
    const HANDLE file =
        CreateFileW(longPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool written = true;
    std::size_t done = 0;
    while (written && done < bytes.size()) {
        // WriteFile takes a 32-bit count, so larger text goes out in pieces of at most 1 MiB.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        DWORD wrote = 0;
        written = WriteFile(file, bytes.data() + done, chunk, &wrote, nullptr) && wrote == chunk;
        done += wrote;
    }
    // The flush and the close stand before the && so that both run even after a failed write.
    written = FlushFileBuffers(file) && written;
    return CloseHandle(file) && written;
}

}  // namespace

bool path_exists(const std::wstring& path) {
    return GetFileAttributesW(plainLongPathForm(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void remove_file(const std::wstring& path) { DeleteFileW(plainLongPathForm(path).c_str()); }

void create_empty_file(const std::wstring& path) {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    // CREATE_ALWAYS also empties a file that already exists.
    const HANDLE file = CreateFileW(plainLongPathForm(path).c_str(), GENERIC_READ, 0, &inheritable,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

bool write_text_file(const std::wstring& path, const std::string& text) {
    const std::wstring target = plainLongPathForm(path);
    const std::wstring temporary = plainLongPathForm(temporaryNameBeside(path));
    if (writeWholeFile(temporary, withCrLf(text)) &&
        MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    // Reached when either the write or the move failed; the target has not been replaced.
    DeleteFileW(temporary.c_str());
    return false;
}

}  // namespace zelcore::filesupport
