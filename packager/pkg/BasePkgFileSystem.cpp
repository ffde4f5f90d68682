#include "pkg/BasePkgFileSystem.h"

#include "BasePkgFSFile.h"
#include "BasePkgFSFileName.h"
#include "pkg/PackageException.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace pkg {
namespace {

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

std::wstring WideMode(const char* mode) {
    std::wstring wide;
    for (const char* c = mode; *c; ++c) wide += static_cast<wchar_t>(*c);
    return wide;
}

}  // namespace

IPkgFSFilePtr BasePkgFileSystem::OpenFile(const IPkgFSFileNamePtr& fileName, int mode) {
    const char* modeText = BasePkgFSFile::ModeString(mode);
    if (!modeText) ThrowIOError(PackageError::UnsupportedOperation);
    if (!fileName) ThrowError(PackageError::BadArgument);
    const std::wstring path = WidePath(fileName->GetPath());
    FILE* stream = _wfopen(path.c_str(), WideMode(modeText).c_str());
    if (!stream) ThrowSystemError();
    return std::make_shared<BasePkgFSFile>(this, stream, mode);
}

IPkgFSFilePtr BasePkgFileSystem::CreateTempFile() {
    FILE* stream = tmpfile();
    if (!stream) ThrowSystemError();
    return std::make_shared<BasePkgFSFile>(this, stream, kOpenIn | kOpenOut | kOpenTrunc);
}

IPkgFSFileNamePtr BasePkgFileSystem::MakeFileName(const std::string& path) {
    return std::make_shared<BasePkgFSFileName>(this, path);
}

}  // namespace pkg
