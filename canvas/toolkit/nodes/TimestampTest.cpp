/*
 * Checks that the seconds between two stamps come from the performance counter when both have one,
 * and from the tick count otherwise.
 */
#include "canvas_nodes/Timestamp.h"

#include <windows.h>
#include <gtest/gtest.h>

namespace {

using namespace zelui::ui;

TEST(Timestamps, MeasureASleepWithinTheTickCountAroundIt) {
    // Read outside both stamps, so the tick span encloses the measured one; the 0.05 s below
    // allows for the tick count's coarse steps.
    const DWORD ticksBefore = GetTickCount();
    const Timestamp earlier = CaptureTimestamp();
    Sleep(200);
    const Timestamp later = CaptureTimestamp();
    const DWORD ticksAfter = GetTickCount();
    EXPECT_TRUE(earlier.valid);
    EXPECT_TRUE(later.valid);
    const long double seconds = SecondsBetween(later, earlier);
    EXPECT_GE(seconds, 0.19L);
    EXPECT_LE(seconds, static_cast<long double>(ticksAfter - ticksBefore) * 0.001L + 0.05L);
}

TEST(Timestamps, WithoutPerformanceCounterTicksCountAcrossTheWrap) {
    struct Case {
        std::uint32_t earlier, later;
        long double seconds;
    };
    // In the second case 0x100 - 0xFFFFFF00 in 32 bits is 0x200, or 512 ms.
    const Case cases[] = {
        {1000, 3500, 2.5L},
        {0xFFFFFF00u, 0x00000100u, 0.512L},  // the tick count wrapped between the two
        {5, 5, 0.0L},
    };
    for (const Case& c : cases) {
        Timestamp earlier{true, c.earlier, 0, 0};
        Timestamp later{true, c.later, 0, 0};
        EXPECT_NEAR(static_cast<double>(SecondsBetween(later, earlier)), static_cast<double>(c.seconds),
                    1e-9);
        // One stamp without a counter is enough to fall back on the ticks.
        later.frequency = 1000;
        // Used by mistake, this counter would give 999.999 s, far from the expected values.
        later.counter = 999999;
        EXPECT_NEAR(static_cast<double>(SecondsBetween(later, earlier)), static_cast<double>(c.seconds),
                    1e-9);
    }
}

TEST(Timestamps, WithPerformanceCounterTheCounterDecides) {
    const Timestamp earlier{true, 100, 1000, 5000};
    // Equal ticks would give 0; 2500 counts at 1000 a second give 2.5.
    const Timestamp later{true, 100, 1000, 7500};
    EXPECT_NEAR(static_cast<double>(SecondsBetween(later, earlier)), 2.5, 1e-9);
}

}  // namespace
