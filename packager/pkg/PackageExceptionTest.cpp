/*
 * Tests the error numbers, the texts tied to them and the exceptions that carry both. One test
 * pins each code to its number, the next checks what an exception built from a number reports, and
 * the last two cover an exception built from a message and one thrown through the I/O helper.
 * Expected texts are spelled out in full instead of being taken from the table, so an accidental
 * change of wording fails here.
 */
#include "pkg/PackageException.h"

#include "testing/PackageTesting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <utility>

namespace pkg {
namespace {

using pkg_testing::Code;

// The numbers travel to script callers and never change: this table is the one place that
// pins them; everywhere else names the code.
TEST(PackageError, NumbersNeverChange) {
    // A new code takes the next number, 54, and a row here. Gaps are not possible, because the
    // message table is indexed by code.
    const std::pair<PackageError, int32_t> numbers[] = {
        {PackageError::None, 0},
        {PackageError::OutOfMemory, 1},
        {PackageError::ShortCentralHeader, 2},
        {PackageError::BadCentralSignature, 3},
        {PackageError::CannotReadName, 4},
        {PackageError::CannotReadExtra, 5},
        {PackageError::CannotReadComment, 6},
        {PackageError::FileSizeTooBig, 7},
        {PackageError::BadLocalSignature, 8},
        {PackageError::TooManyEntries, 9},
        {PackageError::CannotReadEndRecord, 10},
        {PackageError::CannotFindEndRecord, 11},
        {PackageError::CannotReadZip64Locator, 12},
        {PackageError::BadZip64LocatorSignature, 13},
        {PackageError::CannotReadZip64EndRecord, 14},
        {PackageError::BadZip64EndRecordSignature, 15},
        {PackageError::SplitArchive, 16},
        {PackageError::AlreadyOpen, 17},
        {PackageError::BadLocalSize, 18},
        {PackageError::NotImplemented, 19},
        {PackageError::NotAPackage, 20},
        {PackageError::EntryNotFound, 21},
        {PackageError::BadArgument, 22},
        {PackageError::UnsupportedOperation, 23},
        {PackageError::IllegalState, 24},
        {PackageError::DirectoryExists, 25},
        {PackageError::WriteOnly, 26},
        {PackageError::DeflateWriteFailed, 27},
        {PackageError::NotInUpdate, 28},
        {PackageError::WriteFailed, 29},
        {PackageError::CloseFailed, 30},
        {PackageError::DecompressFailed, 31},
        {PackageError::CompressFailed, 32},
        {PackageError::ModeInputOnly, 33},
        {PackageError::ModeInvalid, 34},
        {PackageError::UpdateInProgress, 35},
        {PackageError::UpdateNeedsWrite, 36},
        {PackageError::UpdateNotInProgress, 37},
        {PackageError::OpenFailed, 38},
        {PackageError::TempOpenFailed, 39},
        {PackageError::ReadFailed, 40},
        {PackageError::SeekFailed, 41},
        {PackageError::TellFailed, 42},
        {PackageError::FlushFailed, 43},
        {PackageError::TruncateFailed, 44},
        {PackageError::ConformanceViolation, 45},
        {PackageError::InvalidMimetype, 46},
        {PackageError::MissingMimetype, 47},
        {PackageError::Unknown, 48},
        {PackageError::UnsupportedMethod, 49},
        {PackageError::EncryptedEntry, 50},
        {PackageError::BadEntryCrc, 51},
        {PackageError::BadEntrySize, 52},
        {PackageError::ShortLocalHeader, 53},
    };
    // Stops before the loop if a code was added without a row here; the loop alone checks only the
    // codes it is given.
    ASSERT_EQ(std::size(numbers), kPackageErrorCount);
    for (const auto& [code, number] : numbers) EXPECT_EQ(static_cast<int32_t>(code), number);
}

TEST(PackageException, CodesCarryTheirFixedTexts) {
    struct Case {
        int32_t code;
        const char* text;
    };
    // Samples both ends of the range, 0 and 53, some codes between them, and numbers on either
    // side that belong to no code.
    const Case cases[] = {
        {Code(PackageError::None), "PKGLIB SAMPLE ERROR MESSAGE: NONE"},
        {Code(PackageError::BadCentralSignature), "PKGLIB SAMPLE ERROR MESSAGE: Bad CDH signature"},
        {Code(PackageError::BadArgument), "PKGLIB SAMPLE ERROR MESSAGE: Client Error Bad Argument"},
        {Code(PackageError::MissingMimetype), "PKGLIB SAMPLE ERROR MESSAGE: Missing mimetype file"},
        {Code(PackageError::Unknown), "PKGLIB SAMPLE ERROR MESSAGE: UNKNOWN Error Code"},
        {Code(PackageError::ShortLocalHeader), "PKGLIB SAMPLE ERROR MESSAGE: Couldn't read all bytes of LFH"},
        {-1, "PKGLIB SAMPLE ERROR MESSAGE: UNKNOWN Error Code"},  // numbers that name no code
        {1000, "PKGLIB SAMPLE ERROR MESSAGE: UNKNOWN Error Code"},
    };
    for (const Case& c : cases) {
        const PackageException error(c.code);
        EXPECT_STREQ(error.what(), c.text) << c.code;
        // The number is kept as given even when the text falls back: -1 reports the text of
        // Unknown, yet GetCode returns -1 and not 48.
        EXPECT_EQ(error.GetCode(), c.code);
    }
}

TEST(PackageException, MessageFormHasCodeUnknownAndItsOwnText) {
    // Static, so the characters outlive both exception objects. The text has no table prefix, so a
    // fallback to a table text would show.
    static const char kText[] = "No space left on device";
    const PackageException error(kText);
    EXPECT_STREQ(error.what(), kText);
    EXPECT_EQ(error.GetCode(), Code(PackageError::Unknown));
    // Exceptions can be copied while they are thrown or caught, so a copy has to report the same
    // text.
    const PackageException copy = error;
    EXPECT_STREQ(copy.what(), kText);
}

TEST(PackageException, IOErrorCaughtAsPackageErrorKeepsCodeAndText) {
    try {
        ThrowIOError(PackageError::BadLocalSignature);
        // Reached only if nothing was thrown; without it the test would pass silently in that
        // case.
        FAIL();
    } catch (const PackageException& error) {
        EXPECT_EQ(error.GetCode(), Code(PackageError::BadLocalSignature));
        EXPECT_STREQ(error.what(), "PKGLIB SAMPLE ERROR MESSAGE: Bad LFH signature");
        // Catching by reference keeps the derived type, so a handler for the base class can still
        // tell an I/O error apart.
        EXPECT_NE(dynamic_cast<const PackageIOException*>(&error), nullptr);
    }
}

}  // namespace
}  // namespace pkg
