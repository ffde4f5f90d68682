#pragma once

#include <cstddef>
#include <cstdint>

namespace brkfs {

// Codes of the storage file library. Exported functions return them as u16, so the numbers
// never change. Codes of the file manager (brkvm::VMError and the Win32 numbers below 89)
// pass through unchanged.
enum class FSError : uint16_t {
    None = 0,
    ChunkTooLarge = 0x5000,
    NotStorageFile = 0x5001,
    NoSavedVersion = 0x5003,
    NoCommittedVersion = 0x5004,
    ClassCountMismatch = 0x5005,
    NewerVersion = 0x5007,
    NoByteOrderProc = 0x5008,
    SwappedNeedsUpgrade = 0x5009,
    // Mode 0 on a file that was not closed cleanly: which versions it still holds.
    UncleanClose = 0x501C,
    UncleanCloseSaved = 0x501D,
    UncleanCloseCommitted = 0x501E,
    UncleanCloseBoth = 0x501F,
    BadContext = 0x5020,
    BadHandle = 0x5021,
    BadArgument = 0x5027,
    HeaderNotAtStart = 0x5042,
    ExtentListFull = 0x504A,
    NotConvertible = 0xFFFF,  // an older-generation file: no conversion yet
};

// How many codes FSError names; the table test pins each of them.
inline constexpr size_t kFSErrorCount = 19;

// The u16 an exported function returns for the error.
constexpr uint16_t toCode(FSError error) { return static_cast<uint16_t>(error); }

}  // namespace brkfs
