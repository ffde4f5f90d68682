#pragma once

#include <cstdint>

namespace tolvo::qrb {

// Windows file times: 100-nanosecond intervals since 1 January 1601 (UTC).
using AFileTime = std::uint64_t;

enum class AFileTimeKind : int { Creation = 1, LastWrite = 2, LastAccess = 3 };
enum class AFileAccess : int { Read = 1, Write = 2, ReadWrite = 3 };
enum class AFileShare : int { Read = 1, Write = 2, ReadWrite = 3, Exclusive = 4 };

enum class AFileQuery : int {
    IsFile = 1,  // exists, neither folder nor shell link
    IsFolder = 2,
    IsShellLink = 3,
    IsShellLinkToFile = 4,
    IsShellLinkToFolder = 5,
    IsReadable = 6,
    IsWritable = 7,
    IsReadOnly = 8,
    IsHidden = 9,
};

struct AFileTimes {
    AFileTime creation = 0;
    AFileTime lastWrite = 0;
    AFileTime lastAccess = 0;
};

// Ten byte flags, filled at once by AFile::GetInfo.
struct AFileInfo {
    enum Flag : int {
        kIsFile = 0,
        kIsFolder = 1,
        kIsShellLink = 2,
        kIsReadOnly = 3,
        kIsHidden = 4,
        kUnused = 5,
        kLinkTargetIsFile = 6,
        kLinkTargetIsFolder = 7,
        kIsReadable = 8,
        kIsWritable = 9,
    };
    std::uint8_t flags[10] = {};
};
static_assert(sizeof(AFileInfo) == 10);

// Win32 error codes the file classes answer with themselves.
constexpr unsigned long kAFileBadPathName = 161;  // empty path, or a path blocked by a file
constexpr unsigned long kAFileAlreadyExists = 183;

}  // namespace tolvo::qrb
