#include "pkg/BasePkgFileSystem.h"

#include "BasePkgFSFile.h"
#include "BasePkgFSFileName.h"
#include "StagedNames.h"
#include "pkg/PackageException.h"

#include <windows.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

namespace pkg {
namespace {

constexpr int kStagingAttempts = 1000;

std::wstring WidePath(const std::string& path) {
    if (path.empty()) return {};
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                                           static_cast<int>(path.size()), nullptr, 0);
    if (length <= 0) ThrowError(PackageError::BadArgument);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()),
                        wide.data(), length);
    return wide;
}

std::string Utf8Path(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string path(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), path.data(), length, nullptr,
                        nullptr);
    return path;
}

// The system's error of the last failed call, carried as the C run-time's error number so that it
// reads like every other file error of the library.
[[noreturn]] void ThrowLastError() {
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        errno = ENOENT;
        break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        errno = EACCES;
        break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        errno = ENOSPC;
        break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        errno = EEXIST;
        break;
    default:
        errno = EIO;
        break;
    }
    ThrowSystemError();
}

std::wstring WideMode(const char* mode) {
    std::wstring wide;
    for (const char* c = mode; *c; ++c) wide += static_cast<wchar_t>(*c);
    return wide;
}

// A file the library writes gets a larger buffer than the C library's 4 KB: an entry's data is
// deflated out in 4 KB pieces, and each piece would otherwise be a system call of its own. Files
// only read keep the small buffer, since reads seek from entry to entry.
void BufferWrites(FILE* stream, const char* mode) {
    constexpr size_t kWriteBuffer = 1 << 16;
    if (mode[0] == 'w') setvbuf(stream, nullptr, _IOFBF, kWriteBuffer);
}

}  // namespace

IPkgFSFilePtr BasePkgFileSystem::OpenFile(const IPkgFSFileNamePtr& fileName, int mode) {
    const char* modeText = BasePkgFSFile::ModeString(mode);
    if (!modeText) ThrowIOError(PackageError::UnsupportedOperation);
    if (!fileName) ThrowError(PackageError::BadArgument);
    const std::wstring path = WidePath(fileName->GetPath());
    FILE* stream = _wfopen(path.c_str(), WideMode(modeText).c_str());
    if (!stream) ThrowSystemError();
    BufferWrites(stream, modeText);
    return std::make_shared<BasePkgFSFile>(this, stream, mode);
}

IPkgFSFilePtr BasePkgFileSystem::CreateTempFile() {
    FILE* stream = tmpfile();
    if (!stream) ThrowSystemError();
    BufferWrites(stream, "w+b");
    return std::make_shared<BasePkgFSFile>(this, stream, kOpenIn | kOpenOut | kOpenTrunc);
}

IPkgFSFileNamePtr BasePkgFileSystem::MakeFileName(const std::string& path) {
    return std::make_shared<BasePkgFSFileName>(this, path);
}

IPkgFSFileNamePtr BasePkgFileSystem::CreateFileBeside(const IPkgFSFileNamePtr& target) {
    if (!target) ThrowError(PackageError::BadArgument);
    const std::wstring path = WidePath(target->GetPath());
    // No file can take a folder's place: refused now, not when the finished package is put there.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        errno = EISDIR;
        ThrowSystemError();
    }
    const size_t slash = path.find_last_of(L"\\/");
    const std::wstring folder =
        slash == std::wstring::npos ? std::wstring(L".\\") : path.substr(0, slash + 1);
    RemoveStaleStagedFiles(folder);
    static std::atomic<unsigned> staged{0};
    for (int attempt = 0; attempt < kStagingAttempts; ++attempt) {
        const std::wstring created = folder + StagedFileName(GetCurrentProcessId(), ++staged);
        HANDLE file = CreateFileW(created.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return MakeFileName(Utf8Path(created));
        }
        // A name left by an earlier run of a process with the same id: the next number.
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) ThrowLastError();
    }
    ThrowLastError();
}

void BasePkgFileSystem::PutFileInPlace(const IPkgFSFileNamePtr& source, const IPkgFSFileNamePtr& target) {
    if (!source || !target) ThrowError(PackageError::BadArgument);
    const std::wstring from = WidePath(source->GetPath());
    const std::wstring to = WidePath(target->GetPath());
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        ThrowLastError();
}

void BasePkgFileSystem::RemoveFile(const IPkgFSFileNamePtr& fileName) {
    if (!fileName) ThrowError(PackageError::BadArgument);
    if (!DeleteFileW(WidePath(fileName->GetPath()).c_str())) ThrowLastError();
}

}  // namespace pkg
