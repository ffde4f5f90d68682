#pragma once

#include <stdint.h>

// Result codes of BRKVM32CJK. Win32 error numbers below 89 are passed through
// unchanged; everything else the library reports is one of these.
inline constexpr uint16_t VM_OK = 0;
inline constexpr uint16_t VM_ERR_EMPTY_PATH = 2;  // FMTime on a record without a path
inline constexpr uint16_t VM_ERR_END_OF_FILE = 0x62;
inline constexpr uint16_t VM_ERR_DISK_FULL = 0x63;
inline constexpr uint16_t VM_ERR_NO_MEMORY = 0x4001;
inline constexpr uint16_t VM_ERR_LOCK = 0x4002;
inline constexpr uint16_t VM_ERR_RESIZE = 0x4004;
inline constexpr uint16_t VM_ERR_CHANGED_BETWEEN =
    0x4010;  // a file kept closed between accesses was written by someone else
inline constexpr uint16_t VM_ERR_SEEK = 0x4011;  // seek past the end, short read or write
inline constexpr uint16_t VM_ERR_NULL_SPEC = 0x4012;
inline constexpr uint16_t VM_ERR_CREATE = 0x4013;
inline constexpr uint16_t VM_ERR_OPEN = 0x4014;
inline constexpr uint16_t VM_ERR_CLOSE = 0x4015;
inline constexpr uint16_t VM_ERR_NO_TRANSLATION = 0x4017;
inline constexpr uint16_t VM_ERR_NOT_INSTALLED = 0x4018;
inline constexpr uint16_t VM_ERR_TYPE_RANGE = 0x4019;
inline constexpr uint16_t VM_ERR_READ_ONLY = 0x401A;
inline constexpr uint16_t VM_ERR_TEMP_NAME = 0x401B;
inline constexpr uint16_t VM_ERR_SAME_FILE = 0x401F;
inline constexpr uint16_t VM_ERR_NO_SOURCE = 0x4020;
inline constexpr uint16_t VM_ERR_LZW_COMPRESS = 0x4030;
inline constexpr uint16_t VM_ERR_LZW_CODE = 0x4031;
inline constexpr uint16_t VM_ERR_LZW_NO_CLEAR = 0x4032;
inline constexpr uint16_t VM_ERR_OTHER = 0xFFFF;  // also a path that does not fit its field
