/*
 * Pins the numbers that callers see: the 16-bit codes for platform statuses and the values of the
 * CompoundError codes. Each test runs down a table of cases, so a new code needs a row added by
 * hand.
 */
#include "tscompound/CompoundError.h"
#include "tscompound/ObjectPool.h"

#include <gtest/gtest.h>

namespace {

using tscompound::CompoundError;
using tscompound::toCode;

TEST(StorageErrorFromHResult, MapsStorageStatusesAndIgnoresBits29And30) {
    struct Case {
        uint32_t status;
        uint16_t code;
    };
    // 0xE0030070 loses bits 29 and 30, becomes 0x80030070 and gives 0x0063. 0x00030002 keeps its
    // clear bit 31 and matches no row. Success codes, 0 included, give 0xFFFF too, so a caller
    // must test for failure before mapping.
    const Case cases[] = {
        {0x80030002, 0x0002}, {0x80030004, 0x0004}, {0x80030005, 0x1C53},
        {0x80030008, 0x4001}, {0x80030019, 0x1C51}, {0x80030050, 0x1C45},
        {0x80030070, 0x0063}, {0x80030100, 0x1C54}, {0xA0030002, 0x0002},  // bit 29
        {0xC0030002, 0x0002},                                              // bit 30
        {0xE0030070, 0x0063},                                              // both
        {0x00030002, 0xFFFF},                                              // bit 31 counts
        {0x00000001, 0xFFFF},                                              // a success code
        {0x00000000, 0xFFFF}, {0x80004005, 0xFFFF}, {0x80030003, 0xFFFF},
    };
    for (const Case& c : cases) EXPECT_EQ(StorageErrorFromHResult(c.status), c.code) << std::hex << c.status;
}

TEST(CompoundErrorCodes, PinTheNumbersAndHaveTexts) {
    struct Case {
        CompoundError error;
        uint16_t code;
    };
    const Case cases[] = {{CompoundError::None, 0},
                          {CompoundError::SeekFailed, 0x4011},
                          {CompoundError::NotCompound, 0x4012},
                          {CompoundError::CreateFailed, 0x4013},
                          {CompoundError::OpenFailed, 0x4014},
                          {CompoundError::BadMode, 0x4015},
                          {CompoundError::Other, 0xFFFF}};
    for (const Case& c : cases) {
        EXPECT_EQ(toCode(c.error), c.code);
        // Catches a code that would get the fallback text instead of one of its own.
        EXPECT_STRNE(tscompound::compoundErrorText(c.error), "unknown code");
    }
}

}  // namespace
