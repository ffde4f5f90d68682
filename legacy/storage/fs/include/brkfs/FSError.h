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
    NoSuchTable = 0x5022,
    RIXOutOfRange = 0x5023,
    RIDNotFound = 0x5024,
    WrongClass = 0x5025,
    BadArgument = 0x5027,
    RootTable = 0x5029,
    TableCheckedOut = 0x502A,
    NotWritable = 0x502D,
    NoRecords = 0x5030,
    NotInOnePiece = 0x5032,
    ChunkNotInUse = 0x5038,
    NullOutput = 0x5039,
    Locked = 0x503A,
    NothingLocked = 0x503B,
    ChunkEmpty = 0x503C,
    CacheLocked = 0x503D,
    HeaderNotAtStart = 0x5042,
    NoDestination = 0x5043,
    IndexTooShort = 0x5046,
    ChunkReadFailed = 0x5047,
    ChunkPinned = 0x5048,
    // A table of an older-generation file whose chunk is of another class; it is left empty.
    WrongChunkClass = 0x5049,
    ExtentListFull = 0x504A,
    NotAHandle = 0x99FF,  // what FSCheckIn says of something that is no table handle
    // FSIAddPtr cannot give copied records RIDs of their own.
    RecordsHaveRIDs = 0xFFFF,
};

// How many codes FSError names; the table test pins each of them.
inline constexpr size_t kFSErrorCount = 40;

// The u16 an exported function returns for the error.
constexpr uint16_t toCode(FSError error) { return static_cast<uint16_t>(error); }

}  // namespace brkfs
