/*
 * Pins the icon choice, sizes, offsets, running maximum and reload decision. The first table
 * crosses lock state, resource state and the out-of-date answer, including lock values at both
 * ends of the 32-bit range. The other tests use the icon IDs directly, without going through a
 * workflow state. Apart from the largest-size test, which builds up one object step by step, every
 * check is a separate call.
 */
#include "StatusIcons.h"

#include "lintel/LockStates.h"

#include <gtest/gtest.h>

namespace scrivletlink {
namespace {

TEST(StatusIcons, IconForLockStateResourceStateAndOutOfDate) {
    // Read the rows in groups by lock state: a missing file overrides available and in use, but
    // not editing. For states 0 and 1 an outdated file needs no lock to show, while state 5
    // ignores the out-of-date answer altogether.
    struct Case {
        std::int32_t lock, resource;
        bool outOfDate;
        std::uint32_t icon;
    } const cases[] = {
        {kLockAvailable, kResourceNormal, false, kIconAvailable},
        {kLockAvailable, kResourceNormal, true, kIconAvailableOutOfDate},
        {kLockAvailable, kResourceMissing, false, kIconMissing},
        {kLockAvailable, kResourceMissing, true, kIconMissing},
        {kLockInUse, kResourceNormal, false, kIconInUse},
        {kLockInUse, kResourceNormal, true, kIconInUseOutOfDate},
        {kLockInUse, kResourceMissing, true, kIconMissing},
        // Checked out by me here: the pencil even when the file is missing.
        {kLockEditing, kResourceNormal, false, kIconEditing},
        {kLockEditing, kResourceNormal, true, kIconEditingOutOfDate},
        {kLockEditing, kResourceMissing, false, kIconEditing},
        {kLockEditing, kResourceMissing, true, kIconEditingOutOfDate},
        // Not under lock control: only missing and out of date show.
        {0, kResourceNormal, false, kNoIcon},
        {0, kResourceNormal, true, kIconAvailableOutOfDate},
        {1, kResourceNormal, true, kIconAvailableOutOfDate},
        {0, kResourceMissing, false, kIconMissing},
        {0, kResourceMissing, true, kIconMissing},
        {1, 2, false, kNoIcon},
        // Lock states outside 0 to 4 keep the start value.
        {5, kResourceNormal, true, kNoIcon},
        {5, kResourceMissing, false, kIconMissing},
        {-1, kResourceNormal, true, kNoIcon},
        {-2147483647 - 1, 1, true, kIconMissing},
        {2147483647, kResourceNormal, false, kNoIcon},
    };
    for (const Case& c : cases)
        EXPECT_EQ(iconForState(c.lock, c.resource, c.outOfDate), c.icon)
            << "lock " << c.lock << " resource " << c.resource << " out of date " << c.outOfDate;
}

TEST(StatusIcons, SizesAndOffsets) {
    // The 24 x 18 icons have offset 9, not 12, because the height alone sets it. The last two rows
    // pin the fallback: an ID without an icon measures 0 x 0 and has offset 0.
    struct Case {
        std::uint32_t icon;
        IconSize size;
        int offset;
    } const cases[] = {
        {kIconAvailable, {16, 16}, 8},       {kIconAvailableOutOfDate, {24, 18}, 9},
        {kIconEditing, {16, 16}, 8},         {kIconEditingOutOfDate, {24, 18}, 9},
        {kIconMonitorPencil, {16, 16}, 8},   {kIconFrameOutOfDate, {24, 18}, 9},
        {kIconInUse, {16, 16}, 8},           {kIconInUseOutOfDate, {24, 18}, 9},
        {kIconMissing, {14, 14}, 7},         {kNoIcon, {0, 0}, 0},
        {999, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(iconSize(c.icon), c.size) << c.icon;
        EXPECT_EQ(iconOffset(c.icon), c.offset) << c.icon;
    }
    // An odd height, which no icon has: (17 + 1) * 0.5 is exactly 9, the same as for height 18.
    EXPECT_EQ(offsetForHeight(17), 9);
}

TEST(StatusIcons, LargestSizeOverTheMeasureOrder) {
    LargestIcon largest;
    EXPECT_FALSE(largest.measured());
    // The order begins with 16 x 16 icons, then the 14 x 14 one, which must not lower the maximum,
    // and ends with the 24 x 18 ones that set the result.
    for (std::uint32_t icon : kIconMeasureOrder) largest.include(iconSize(icon).width, iconSize(icon).height);
    EXPECT_TRUE(largest.measured());
    EXPECT_EQ(largest.width, 24);
    EXPECT_EQ(largest.height, 18);
    // The excess of 0.000000001 is a tenth of the tolerance, so neither axis moves.
    largest.include(24.000000001, 18.000000001);  // within a hair: kept
    EXPECT_EQ(largest.width, 24);
    EXPECT_EQ(largest.height, 18);
}

// An answer of no icon clears a loaded icon: a story whose link vanished
// must not keep showing its old lock state.
TEST(StatusIcons, LoadedIconFollowsTheAnswer) {
    // The rows cover both meanings of an unchanged answer, with and without an icon, and show that
    // replacing one icon by another is a plain Load with no Clear before it.
    struct Case {
        std::uint32_t loaded, answered;
        IconChange change;
    } const cases[] = {
        {kNoIcon, kNoIcon, IconChange::Keep},
        {kNoIcon, kIconAvailable, IconChange::Load},
        {kIconAvailable, kIconAvailable, IconChange::Keep},
        {kIconAvailable, kIconEditing, IconChange::Load},
        {kIconEditing, kNoIcon, IconChange::Clear},
    };
    for (const Case& c : cases) EXPECT_EQ(iconChange(c.loaded, c.answered), c.change) << c.loaded << " " << c.answered;
}

}  // namespace
}  // namespace scrivletlink
