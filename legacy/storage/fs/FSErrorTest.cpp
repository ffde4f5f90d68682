#include "brkfs/FSError.h"

#include <gtest/gtest.h>

#include <iterator>

namespace brkfs {
namespace {

struct PinnedCode {
    FSError error;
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
    {FSError::BadArgument, 0x5027},
    {FSError::HeaderNotAtStart, 0x5042},
    {FSError::ExtentListFull, 0x504A},
    {FSError::NotConvertible, 0xFFFF},
};
static_assert(std::size(kPinned) == kFSErrorCount, "every code is pinned");

TEST(FSErrorTable, NumbersArePinned) {
    for (const PinnedCode& pinned : kPinned) EXPECT_EQ(toCode(pinned.error), pinned.number);
}

}  // namespace
}  // namespace brkfs
