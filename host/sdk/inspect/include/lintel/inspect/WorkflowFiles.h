#pragma once

// Host-only: the files of the editorial workflow as the host and the bridge
// keep them on disk. A managed story's text lives in its story file; whoever
// checks the story out writes a lock file beside it ("<story file>.lock",
// UTF-8 lines "user=", "application=", "document=" and, when the holder wrote
// one, "state=" with a raw lock state). The model reads these files for every
// answer; the harness's workflow acts write them as the bridge or another
// user would.
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace workflow_files {

// The program name a lock of this host carries.
inline constexpr const wchar_t* kHostApplication = L"Brivane";

struct Lock {
    bool present = false;
    std::wstring user, application, document;
    bool hasState = false;
    std::int32_t state = 0;
};

inline std::wstring lockPathOf(const std::wstring& storyFile) { return storyFile + L".lock"; }

inline bool fileExists(const std::wstring& path) {
    if (path.empty()) return false;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The last write time; 0 for a file that cannot be found.
inline std::uint64_t writeTimeOf(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (path.empty() || !GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
           data.ftLastWriteTime.dwLowDateTime;
}

inline std::string utf8Of(const std::wstring& text) {
    if (text.empty()) return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), length,
                            nullptr, nullptr);
    return bytes;
}

inline std::wstring wideOf(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
    return text;
}

// Replaces the file's content; false (and no file left half written under
// that name) when it cannot be written.
inline bool writeFile(const std::wstring& path, const std::string& bytes) {
    if (path.empty()) return false;
    const std::wstring partial = path + L".partial";
    HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool complete = bytes.empty() || (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()),
                                                      &written, nullptr) &&
                                            written == bytes.size());
    CloseHandle(file);
    if (complete && MoveFileExW(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    DeleteFileW(partial.c_str());
    return false;
}

// At most `limit` bytes; empty for a file that cannot be read.
inline std::string readFile(const std::wstring& path, std::size_t limit = 1 << 16) {
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string bytes(limit, '\0');
    DWORD read = 0;
    if (!ReadFile(file, bytes.data(), static_cast<DWORD>(limit), &read, nullptr)) read = 0;
    CloseHandle(file);
    bytes.resize(read);
    return bytes;
}

// A lock that cannot be read is no lock; unknown lines are passed over, and
// a state that is no whole number is not taken.
inline Lock readLock(const std::wstring& storyFile) {
    Lock lock;
    if (storyFile.empty() || !fileExists(lockPathOf(storyFile))) return lock;
    lock.present = true;
    const std::string bytes = readFile(lockPathOf(storyFile));
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        start = end + 1;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals), value = line.substr(equals + 1);
        if (key == "user")
            lock.user = wideOf(value);
        else if (key == "application")
            lock.application = wideOf(value);
        else if (key == "document")
            lock.document = wideOf(value);
        else if (key == "state" && !value.empty()) {
            char* stop = nullptr;
            const long long number = std::strtoll(value.c_str(), &stop, 10);
            if (stop && *stop == '\0' && number >= INT32_MIN && number <= INT32_MAX) {
                lock.hasState = true;
                lock.state = static_cast<std::int32_t>(number);
            }
        }
    }
    return lock;
}

// Line breaks in a field would start another field: they become blanks.
inline bool writeLock(const std::wstring& storyFile, const Lock& lock) {
    const auto field = [](const char* key, const std::wstring& value) {
        std::string text = utf8Of(value);
        for (char& c : text) {
            if (c == '\r' || c == '\n') c = ' ';
        }
        return std::string(key) + "=" + text + "\n";
    };
    std::string bytes =
        field("user", lock.user) + field("application", lock.application) + field("document", lock.document);
    if (lock.hasState) bytes += "state=" + std::to_string(lock.state) + "\n";
    return writeFile(lockPathOf(storyFile), bytes);
}

inline bool removeLock(const std::wstring& storyFile) {
    return !fileExists(lockPathOf(storyFile)) || DeleteFileW(lockPathOf(storyFile).c_str());
}

// Gives the file a write time later than the one it has, as an edit would.
inline bool touchFile(const std::wstring& path) {
    const std::uint64_t before = writeTimeOf(path);
    if (!before) return false;
    HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    std::uint64_t later = (static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    if (later <= before) later = before + 10000000;  // one second on
    const FILETIME written{static_cast<DWORD>(later), static_cast<DWORD>(later >> 32)};
    const bool set = SetFileTime(file, nullptr, nullptr, &written);
    CloseHandle(file);
    return set;
}

}  // namespace workflow_files
