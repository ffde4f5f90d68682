/*
 * Pins the number of each storage error code against a table of literals. The build compares the
 * size of the table with the count of codes, and the test then compares the numbers row by row. A
 * new code therefore needs its own row here before the test compiles.
 */
#include "brkfs/FSError.h"

#include <gtest/gtest.h>

#include <iterator>

namespace brkfs {
namespace {

struct PinnedCode {
    FSError error;
    // Written out as a literal rather than taken from the code, so a renumbered code cannot carry
    // its expectation along.
    uint16_t number;
};

// The numbers are the library's interface: callers compare against them and
// the language library holds the texts under them. Everywhere else the code
// is named.
constexpr PinnedCode kPinned[] = {
    {FSError::None, 0},
    {FSError::ChunkTooLarge, 0x5000},
    {FSError::NotStorageFile, 0x5001},
    {FSError::NoSavedVersion, 0x5003},
    {FSError::NoCommittedVersion, 0x5004},
    {FSError::ClassCountMismatch, 0x5005},
    {FSError::NewerVersion, 0x5007},
    {FSError::NoByteOrderProc, 0x5008},
    {FSError::SwappedNeedsUpgrade, 0x5009},
    {FSError::UncleanClose, 0x501C},
    {FSError::UncleanCloseSaved, 0x501D},
    {FSError::UncleanCloseCommitted, 0x501E},
    {FSError::UncleanCloseBoth, 0x501F},
    {FSError::BadContext, 0x5020},
    {FSError::BadHandle, 0x5021},
    {FSError::NoSuchTable, 0x5022},
    {FSError::RIXOutOfRange, 0x5023},
    {FSError::RIDNotFound, 0x5024},
    {FSError::WrongClass, 0x5025},
    {FSError::BadArgument, 0x5027},
    {FSError::RootTable, 0x5029},
    {FSError::TableCheckedOut, 0x502A},
    {FSError::NotWritable, 0x502D},
    {FSError::NoRecords, 0x5030},
    {FSError::NotInOnePiece, 0x5032},
    {FSError::ChunkNotInUse, 0x5038},
    {FSError::NullOutput, 0x5039},
    {FSError::Locked, 0x503A},
    {FSError::NothingLocked, 0x503B},
    {FSError::ChunkEmpty, 0x503C},
    {FSError::CacheLocked, 0x503D},
    {FSError::HeaderNotAtStart, 0x5042},
    {FSError::NoDestination, 0x5043},
    {FSError::IndexTooShort, 0x5046},
    {FSError::ChunkReadFailed, 0x5047},
    {FSError::ChunkPinned, 0x5048},
    {FSError::WrongChunkClass, 0x5049},
    {FSError::ExtentListFull, 0x504A},
    {FSError::NotAHandle, 0x99FF},
    {FSError::RecordsHaveRIDs, 0xFFFF},
};
// Catches a code added without a row at compile time, which the loop below could not notice.
static_assert(std::size(kPinned) == kFSErrorCount, "every code is pinned");

// EXPECT_EQ carries on after a mismatch, so one run reports each number that moved.
TEST(FSErrorTable, NumbersArePinned) {
    for (const PinnedCode& pinned : kPinned) EXPECT_EQ(toCode(pinned.error), pinned.number);
}

}  // namespace
}  // namespace brkfs
