#pragma once

#include <stddef.h>
#include <stdint.h>

// The 292-byte file record shared by every storage library and its callers. The
// file manager keeps the state of an open file inside it, so its layout is part
// of the interface between modules and never changes.
#pragma pack(push, 1)
struct _FILESPEC {
    uint16_t type;  // file-system type: 0 plain file, 1..n installed, 0xFF9D/0xFF9E fixed
    uint32_t time;  // last-write time seen when a close-after-access file was closed (DOS date << 16 | time)
    uint8_t flags;  // FS_FLAG_*
    uint8_t bufferSlot;  // buffering slot 1..255, 0 when unbuffered
    char typeCode[4];    // four-character type; the first three prefix temporary names
    uint32_t position;
    char path[260];        // full path; installed types other than -98 use 32 bytes and own the rest
    uint32_t handle;       // Win32 handle of an open plain file
    uint8_t reserved[12];  // private to the installed procedures
};
#pragma pack(pop)

typedef struct _FILESPEC FILESPEC;

static_assert(sizeof(_FILESPEC) == 292, "_FILESPEC is 292 bytes");
static_assert(offsetof(_FILESPEC, time) == 2, "time at 2");
static_assert(offsetof(_FILESPEC, flags) == 6, "flags at 6");
static_assert(offsetof(_FILESPEC, bufferSlot) == 7, "buffer slot at 7");
static_assert(offsetof(_FILESPEC, typeCode) == 8, "type code at 8");
static_assert(offsetof(_FILESPEC, position) == 12, "position at 12");
static_assert(offsetof(_FILESPEC, path) == 16, "path at 16");
static_assert(offsetof(_FILESPEC, handle) == 276, "handle at 276");
static_assert(offsetof(_FILESPEC, reserved) == 280, "private bytes at 280");

enum : uint8_t {
    FS_FLAG_CLOSE_AFTER_ACCESS = 0x01,
    FS_FLAG_WRITE = 0x02,
    FS_FLAG_NO_NAME = 0x04,
    FS_FLAG_OPEN = 0x08,
    FS_FLAG_OPEN_AUX = 0x20,  // cleared together with FS_FLAG_OPEN
    FS_FLAG_SHARED_WRITE = 0x40,
};

// File-system types.
enum : int16_t {
    FS_TYPE_PLAIN = 0,
    FS_TYPE_TABLES = -99,    // files held in storage tables
    FS_TYPE_COMPOUND = -98,  // compound files
    FS_TYPE_NONE = -1,
};

// Offset from which installed types other than -98 keep their own data.
enum { FS_PRIVATE_OFFSET = 48, FS_SHORT_NAME_MAX = 31 };

// Open modes of FMOpen.
enum : uint16_t { FM_MODE_READ = 0, FM_MODE_READ_WRITE = 1, FM_MODE_SHARED_WRITE = 300 };

// The version-5 record: the first 142 bytes of the current one.
enum { FILESPEC5_SIZE = 142, FILESPEC_OLD_SIZE = 136 };
