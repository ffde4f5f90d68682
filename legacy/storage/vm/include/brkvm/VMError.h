#pragma once

#include <stddef.h>
#include <stdint.h>

namespace brkvm {

// Result codes of BRKVM32CJK. Exported functions return them as u16, so the numbers never
// change; Win32 error numbers below 89 pass through unchanged, everything else the library
// reports is one of these. Their texts are the string table of the language resource
// library, under the code as string id.
enum class VMError : uint16_t {
    None = 0,
    EmptyPath = 2,  // FMTime on a record without a path
    EndOfFile = 0x62,
    DiskFull = 0x63,
    NoMemory = 0x4001,
    LockFailed = 0x4002,
    ResizeFailed = 0x4004,
    ChangedBetween = 0x4010,  // a file kept closed between accesses was written by someone else
    SeekPastEnd = 0x4011,     // also a short read or write
    NullSpec = 0x4012,
    CreateFailed = 0x4013,
    OpenFailed = 0x4014,
    CloseFailed = 0x4015,
    NoTranslation = 0x4017,
    NotInstalled = 0x4018,
    TypeOutOfRange = 0x4019,
    ReadOnly = 0x401A,
    NoTempName = 0x401B,
    SameFile = 0x401F,
    NoSource = 0x4020,
    LzwCompressFailed = 0x4030,
    LzwBadCode = 0x4031,
    LzwNoClear = 0x4032,
    Other = 0xFFFF,  // also a path that does not fit its field
};

// How many codes VMError names; the table test pins each of them.
inline constexpr size_t kVMErrorCount = 24;

// The u16 an exported function returns for the error.
constexpr uint16_t toCode(VMError error) { return static_cast<uint16_t>(error); }

}  // namespace brkvm
