/*
 * Turns a numeric error code into a fixed message. The texts stand in one constant table where a
 * row's position equals its code, so the lookup is a single index with no search. Two compile-time
 * checks keep that true, one on the number of rows and one on their order, and the lookup relies
 * on both. A number outside the table gets the text of Unknown, so a caller receives a message for
 * whatever number it passes.
 */
#include "pkg/PackageErrors.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

namespace pkg {
namespace {

// Joins the prefix to the text at compile time, which works only with a string literal as the
// argument. It is undefined again after the table so that the name does not leak into later code.
#define PKG_TEXT(text) "PKGLIB SAMPLE ERROR MESSAGE: " text

// Every code with its text, in the order of the codes.
constexpr std::pair<PackageError, const char*> kTexts[] = {
    {PackageError::None, PKG_TEXT("NONE")},
    {PackageError::OutOfMemory, PKG_TEXT("Out of Memory")},
    {PackageError::ShortCentralHeader, PKG_TEXT("Couldn't read all bytes of CDH")},
    {PackageError::BadCentralSignature, PKG_TEXT("Bad CDH signature")},
    {PackageError::CannotReadName, PKG_TEXT("Could not read file name")},
    {PackageError::CannotReadExtra, PKG_TEXT("Could not read extra field")},
    {PackageError::CannotReadComment, PKG_TEXT("Could not read file comment")},
    {PackageError::FileSizeTooBig, PKG_TEXT("file size too big")},
    {PackageError::BadLocalSignature, PKG_TEXT("Bad LFH signature")},
    {PackageError::TooManyEntries, PKG_TEXT("Too many CD entries")},
    {PackageError::CannotReadEndRecord, PKG_TEXT("Could not read ECD")},
    {PackageError::CannotFindEndRecord, PKG_TEXT("Could not find ECD")},
    {PackageError::CannotReadZip64Locator, PKG_TEXT("Could not read Zip64 ECDL")},
    {PackageError::BadZip64LocatorSignature, PKG_TEXT("Bad Zip64 ECDL signature")},
    {PackageError::CannotReadZip64EndRecord, PKG_TEXT("Could not read Zip64 ECD")},
    {PackageError::BadZip64EndRecordSignature, PKG_TEXT("Bad Zip64 ECD signature")},
    {PackageError::SplitArchive, PKG_TEXT("Detected a Split Zip file")},
    {PackageError::AlreadyOpen, PKG_TEXT("Package already open")},
    {PackageError::BadLocalSize, PKG_TEXT("Bad LFH size value")},
    {PackageError::NotImplemented, PKG_TEXT("NOT Implemented")},
    {PackageError::NotAPackage, PKG_TEXT("Not a Valid Package file")},
    {PackageError::EntryNotFound, PKG_TEXT("Package Entry not found")},
    {PackageError::BadArgument, PKG_TEXT("Client Error Bad Argument")},
    {PackageError::UnsupportedOperation, PKG_TEXT("Client Error Unsupported Operation")},
    {PackageError::IllegalState, PKG_TEXT("Package in Illegal State")},
    {PackageError::DirectoryExists, PKG_TEXT("Directory Already Exists")},
    {PackageError::WriteOnly, PKG_TEXT("Package Open Write-Only")},
    {PackageError::DeflateWriteFailed, PKG_TEXT("Write DEFLATE Operation FAILED")},
    {PackageError::NotInUpdate, PKG_TEXT("Package not in update")},
    {PackageError::WriteFailed, PKG_TEXT("Error Writing File")},
    {PackageError::CloseFailed, PKG_TEXT("Error Closing Package File")},
    {PackageError::DecompressFailed, PKG_TEXT("Error Decompressing File")},
    {PackageError::CompressFailed, PKG_TEXT("Error Compressing File")},
    {PackageError::ModeInputOnly, PKG_TEXT("Open mode is input only")},
    {PackageError::ModeInvalid, PKG_TEXT("Open mode is invalid")},
    {PackageError::UpdateInProgress, PKG_TEXT("Update already in progress")},
    {PackageError::UpdateNeedsWrite, PKG_TEXT("Update requires write")},
    {PackageError::UpdateNotInProgress, PKG_TEXT("Update not in progress")},
    {PackageError::OpenFailed, PKG_TEXT("Error Opening File")},
    {PackageError::TempOpenFailed, PKG_TEXT("Error Opening Temp File")},
    {PackageError::ReadFailed, PKG_TEXT("Error Reading File")},
    {PackageError::SeekFailed, PKG_TEXT("Error Seeking")},
    {PackageError::TellFailed, PKG_TEXT("Error Telling")},
    {PackageError::FlushFailed, PKG_TEXT("Error Flushing")},
    {PackageError::TruncateFailed, PKG_TEXT("Error Truncating")},
    {PackageError::ConformanceViolation, PKG_TEXT("Conformance Violation")},
    {PackageError::InvalidMimetype, PKG_TEXT("Invalid mimetype file")},
    {PackageError::MissingMimetype, PKG_TEXT("Missing mimetype file")},
    {PackageError::Unknown, PKG_TEXT("UNKNOWN Error Code")},
    {PackageError::UnsupportedMethod, PKG_TEXT("Unsupported compression method")},
    {PackageError::EncryptedEntry, PKG_TEXT("Encrypted entry")},
    {PackageError::BadEntryCrc, PKG_TEXT("Entry data fails its CRC-32 check")},
    {PackageError::BadEntrySize, PKG_TEXT("Entry data does not match its declared size")},
    {PackageError::ShortLocalHeader, PKG_TEXT("Couldn't read all bytes of LFH")},
};

#undef PKG_TEXT

// The table's length is deduced from its rows, so a forgotten row would only make it shorter. The
// order check below cannot see a missing last row; this one does.
static_assert(std::size(kTexts) == kPackageErrorCount, "one text for every code");

// Compares every row's code with its index, evaluated by the compiler. If the rows of codes 3 and
// 4 were swapped, index 3 would hold code 4 and the build would stop.
constexpr bool TextsInCodeOrder() {
    for (std::size_t i = 0; i < std::size(kTexts); ++i) {
        if (static_cast<std::size_t>(kTexts[i].first) != i) return false;
    }
    return true;
}
static_assert(TextsInCodeOrder(), "the text of a code sits at the code's number");

}  // namespace

// Accepts any int32_t and never returns null. The pointer refers to a string literal, so it stays
// valid for the whole run and must not be freed.
const char* PackageErrorText(int32_t code) {
    // The cast lets one comparison cover both ends of the range: -1 becomes 4294967295, which is
    // past the table's 54 rows just as 1000 is.
    const auto index = static_cast<uint32_t>(code);
    if (index >= std::size(kTexts)) return kTexts[static_cast<std::size_t>(PackageError::Unknown)].second;
    return kTexts[index].second;
}

}  // namespace pkg
