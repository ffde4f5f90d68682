/*
 * Pins the numeric value of the VM error codes and checks which of them come with a text. A
 * constant table pairs each enumerator with its literal number, and the one test walks it,
 * comparing toCode with the number and asking VMErrorStr for the text under it.
 */
#include "brkvm/BRKVM32CJK.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

using brkvm::toCode;
using brkvm::VMError;

struct PinnedCode {
    VMError error;
    uint16_t number;
};

// The numbers are the library's interface: callers compare against them and
// the language libraries hold the texts under them. Everywhere else the code
// is named.
constexpr PinnedCode kPinned[] = {
    {VMError::None, 0},
    {VMError::EmptyPath, 2},
    {VMError::EndOfFile, 0x62},
    {VMError::DiskFull, 0x63},
    {VMError::NoMemory, 0x4001},
    {VMError::LockFailed, 0x4002},
    {VMError::ResizeFailed, 0x4004},
    {VMError::ChangedBetween, 0x4010},
    {VMError::SeekPastEnd, 0x4011},
    {VMError::NullSpec, 0x4012},
    {VMError::CreateFailed, 0x4013},
    {VMError::OpenFailed, 0x4014},
    {VMError::CloseFailed, 0x4015},
    {VMError::NoTranslation, 0x4017},
    {VMError::NotInstalled, 0x4018},
    {VMError::TypeOutOfRange, 0x4019},
    {VMError::ReadOnly, 0x401A},
    {VMError::NoTempName, 0x401B},
    {VMError::SameFile, 0x401F},
    {VMError::NoSource, 0x4020},
    {VMError::LzwCompressFailed, 0x4030},
    {VMError::LzwBadCode, 0x4031},
    {VMError::LzwNoClear, 0x4032},
    {VMError::Other, 0xFFFF},
};
// Only the totals are compared, so a row entered twice could hide a missing one.
static_assert(std::size(kPinned) == brkvm::kVMErrorCount, "every code is pinned");

TEST(VMErrorTable, NumbersArePinnedAndEveryFailureHasItsText) {
    for (const PinnedCode& pinned : kPinned) {
        SCOPED_TRACE(pinned.number);
        EXPECT_EQ(toCode(pinned.error), pinned.number);
        // Starts non-empty so that the emptiness check proves VMErrorStr cleared the buffer for
        // None and Other instead of leaving it alone.
        char text[128] = "stale";
        const bool hasText = pinned.error != VMError::None && pinned.error != VMError::Other;
        EXPECT_EQ(VMErrorStr(pinned.number, text, sizeof(text)), hasText ? 1 : 0);
        EXPECT_EQ(std::string(text).empty(), !hasText);
    }
}

}  // namespace
