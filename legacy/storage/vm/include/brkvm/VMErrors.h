#pragma once

#include <stdint.h>

// Result codes of BRKVM32CJK. Win32 error numbers below 89 are passed through
// unchanged; everything else the library reports is one of these.
enum : uint16_t {
    VM_OK = 0,
    VM_ERR_EMPTY_PATH = 2,             // FMTime on a record without a path
    VM_ERR_END_OF_FILE = 0x62,
    VM_ERR_DISK_FULL = 0x63,
    VM_ERR_NO_MEMORY = 0x4001,
    VM_ERR_LOCK = 0x4002,
    VM_ERR_RESIZE = 0x4004,
    VM_ERR_CHANGED_BETWEEN = 0x4010,   // a file kept closed between accesses was written by someone else
    VM_ERR_SEEK = 0x4011,              // seek past the end, short read or write
    VM_ERR_NULL_SPEC = 0x4012,
    VM_ERR_CREATE = 0x4013,
    VM_ERR_OPEN = 0x4014,
    VM_ERR_CLOSE = 0x4015,
    VM_ERR_NO_TRANSLATION = 0x4017,
    VM_ERR_NOT_INSTALLED = 0x4018,
    VM_ERR_TYPE_RANGE = 0x4019,
    VM_ERR_READ_ONLY = 0x401A,
    VM_ERR_TEMP_NAME = 0x401B,
    VM_ERR_SAME_FILE = 0x401F,
    VM_ERR_NO_SOURCE = 0x4020,
    VM_ERR_LZW_COMPRESS = 0x4030,
    VM_ERR_LZW_CODE = 0x4031,
    VM_ERR_LZW_NO_CLEAR = 0x4032,
    VM_ERR_OTHER = 0xFFFF,             // also a path that does not fit its field
};
