/*
 * Implements a positionable stream on a Windows file handle, for output files and for scratch
 * files that delete themselves. Each stream owns its handle until destruction, and reads, writes
 * and seeks share the handle's one file position. Failed opens, reads, writes and seeks raise
 * StreamError.
 */
#include "swf/FileStream.h"

#include <windows.h>

#include <string>

namespace swf {
namespace {

[[noreturn]] void raiseLastError(const char* operation) {
    throw StreamError(std::string(operation) + " failed with Windows error " +
                      std::to_string(GetLastError()));
}

HANDLE openOrRaise(const wchar_t* path, DWORD disposition, DWORD flags) {
    // Others may open the file for reading meanwhile, but not for writing or deletion.
    HANDLE handle = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                                flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) raiseLastError("CreateFileW");
    return handle;
}

}  // namespace

FileStream::FileStream(const std::filesystem::path& path)
    : handle_(openOrRaise(path.c_str(), CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL)) {}

FileStream::~FileStream() { CloseHandle(handle_); }

uint32_t FileStream::Read(void* buffer, uint32_t size) {
    DWORD read = 0;
    if (!ReadFile(handle_, buffer, size, &read, nullptr)) raiseLastError("ReadFile");
    // Zero means the end of the file, which is not an error.
    return read;
}

void FileStream::Write(const void* data, uint32_t size) {
    DWORD written = 0;
    // A write that stores fewer bytes than asked counts as failed.
    if (!WriteFile(handle_, data, size, &written, nullptr) || written != size) raiseLastError("WriteFile");
}

int64_t FileStream::Mark() {
    LARGE_INTEGER position{};
    // A move by zero from the current position reports that position without changing it.
    if (!SetFilePointerEx(handle_, LARGE_INTEGER{}, &position, FILE_CURRENT))
        raiseLastError("SetFilePointerEx");
    return position.QuadPart;
}

void FileStream::Seek(int64_t position, SeekOrigin origin) {
    LARGE_INTEGER distance{};
    distance.QuadPart = position;
    const DWORD method = origin == SeekOrigin::Begin     ? FILE_BEGIN
                         : origin == SeekOrigin::Current ? FILE_CURRENT
                                                         : FILE_END;
    if (!SetFilePointerEx(handle_, distance, nullptr, method)) raiseLastError("SetFilePointerEx");
}

StreamMaker FileStream::TemporaryMaker() {
    return []() -> std::unique_ptr<PositionableStream> {
        wchar_t folder[MAX_PATH + 1];
        wchar_t name[MAX_PATH + 1];
        if (!GetTempPathW(MAX_PATH + 1, folder) || !GetTempFileNameW(folder, L"swf", 0, name)) {
            raiseLastError("GetTempFileNameW");
        }
        // GetTempFileNameW, given 0, has already created an empty file to claim the name, so
        // CREATE_ALWAYS opens over it. Windows deletes the file when the stream closes its handle.
        return std::unique_ptr<FileStream>(new FileStream(
            openOrRaise(name, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE)));
    };
}

}  // namespace swf
