#pragma once

#include <cstddef>
#include <cstdint>

namespace pkg {

// Numbered package errors. The numbers travel to script callers, so they never change.
enum class PackageError : int32_t {
    None = 0,
    OutOfMemory = 1,
    ShortCentralHeader = 2,
    BadCentralSignature = 3,
    CannotReadName = 4,
    CannotReadExtra = 5,
    CannotReadComment = 6,
    FileSizeTooBig = 7,
    BadLocalSignature = 8,
    TooManyEntries = 9,
    CannotReadEndRecord = 10,
    CannotFindEndRecord = 11,
    CannotReadZip64Locator = 12,
    BadZip64LocatorSignature = 13,
    CannotReadZip64EndRecord = 14,
    BadZip64EndRecordSignature = 15,
    SplitArchive = 16,
    AlreadyOpen = 17,
    BadLocalSize = 18,
    NotImplemented = 19,
    NotAPackage = 20,
    EntryNotFound = 21,
    BadArgument = 22,
    UnsupportedOperation = 23,
    IllegalState = 24,
    DirectoryExists = 25,
    WriteOnly = 26,
    DeflateWriteFailed = 27,
    NotInUpdate = 28,
    WriteFailed = 29,
    CloseFailed = 30,
    DecompressFailed = 31,
    CompressFailed = 32,
    ModeInputOnly = 33,
    ModeInvalid = 34,
    UpdateInProgress = 35,
    UpdateNeedsWrite = 36,
    UpdateNotInProgress = 37,
    OpenFailed = 38,
    TempOpenFailed = 39,
    ReadFailed = 40,
    SeekFailed = 41,
    TellFailed = 42,
    FlushFailed = 43,
    TruncateFailed = 44,
    ConformanceViolation = 45,
    InvalidMimetype = 46,
    MissingMimetype = 47,
    Unknown = 48,
    // Codes added later follow Unknown, so no earlier number moves.
    UnsupportedMethod = 49,
    EncryptedEntry = 50,
    BadEntryCrc = 51,
    BadEntrySize = 52,
    ShortLocalHeader = 53,
};

// The last code; the text table is checked against the count.
constexpr PackageError kLastPackageError = PackageError::ShortLocalHeader;
constexpr std::size_t kPackageErrorCount = static_cast<std::size_t>(kLastPackageError) + 1;

// The fixed message of a code; a number that names no code (negative ones too) gets Unknown's text.
const char* PackageErrorText(int32_t code);
inline const char* PackageErrorText(PackageError code) {
    return PackageErrorText(static_cast<int32_t>(code));
}

}  // namespace pkg
