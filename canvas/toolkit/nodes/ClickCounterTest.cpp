/*
 * Feeds scripted presses, releases and moves to a click counter and compares the count returned
 * for each. The steps of one list share a counter, so an expected value depends on the steps
 * before it. Fixed limits of 500 ms and 4 x 4 keep the lists independent of the user's mouse
 * settings; the last case reads the system's time instead.
 */
#include "canvas_nodes/ClickCounter.h"

#include "canvas_nodes/InputEvents.h"

#include <windows.h>
#include <gtest/gtest.h>

namespace {

using namespace zelui::ui;

// A stamp `ms` milliseconds into a run measured by the tick count alone.
Timestamp at(std::uint32_t ms) { return Timestamp{true, 0xFFFFFF00u + ms, 0, 0}; }

struct Step {
    std::int32_t kind, button;
    long x, y;
    std::int32_t proposed;
    std::uint32_t ms;
    std::int32_t expected;
};

// Taking the counter by value gives each run its own state, so the caller's can be const.
void expectCounts(ClickCounter counter, std::initializer_list<Step> steps) {
    int i = 0;
    for (const Step& s : steps) {
        EXPECT_EQ(counter.Count(s.kind, s.button, {s.x, s.y}, s.proposed, at(s.ms)), s.expected)
            << "step " << i;
        ++i;
    }
}

constexpr auto P = kMousePress, R = kMouseRelease, M = kMouseMove;
constexpr auto L = kButtonLeft, Rt = kButtonRight;

TEST(ClickCounting, PressesInTimeCountUpAndReleasesRepeatTheirPress) {
    // 500 ms and a 4 x 4 rectangle; the stamps cross the tick count's wrap.
    const ClickCounter counter(500, 4, 4);
    // The tick count wraps to 0 at 256 ms, between the steps at 250 and 300. The last press comes
    // 550 ms after the one before it, over the limit of 500.
    expectCounts(counter, {{P, L, 10, 10, 1, 0, 1},
                           {R, L, 10, 10, 1, 50, 1},
                           {P, L, 10, 10, 2, 100, 2},  // Windows' double click
                           {R, L, 10, 10, 1, 150, 2},
                           {P, L, 10, 10, 1, 200, 3},
                           {R, L, 10, 10, 1, 250, 3},
                           {M, 0, 11, 12, 0, 300, 3},  // near the press: the chain holds
                           {P, L, 10, 10, 1, 350, 4},
                           {P, L, 10, 10, 1, 900, 1}});  // too late
}

TEST(ClickCounting, MovesCarryTheCountUntilAFarMoveAfterATripleClickBreaksTheChain) {
    const ClickCounter counter(500, 4, 4);
    // The far move at 60 ms is stored as the last event, so the press at 70 finds no press or
    // release before it and keeps its proposed 1.
    expectCounts(counter, {{P, L, 10, 10, 1, 0, 1},
                           {M, L, 50, 50, 0, 10, 1},  // below 3: carried anywhere
                           {R, L, 10, 10, 1, 20, 1},
                           {P, L, 10, 10, 2, 30, 2},
                           {R, L, 10, 10, 1, 40, 2},
                           {P, L, 10, 10, 1, 50, 3},
                           {M, L, 13, 10, 0, 60, 0},     // 3 away: beyond half the rectangle
                           {P, L, 10, 10, 1, 70, 1},     // the chain is broken
                           {M, 0, 40, 40, 0, 700, 0}});  // out of time
}

TEST(ClickCounting, AnotherButtonStartsItsOwnCount) {
    const ClickCounter counter(500, 4, 4);
    expectCounts(
        counter,
        {{P, L, 0, 0, 1, 0, 1}, {P, L, 0, 0, 2, 10, 2}, {P, Rt, 0, 0, 1, 20, 1}, {R, Rt, 0, 0, 1, 30, 1}});
}

TEST(ClickCounting, TheSystemsDoubleClickTimeIsUsed) {
    ClickCounter counter;
    // The third press comes time - 6 ms after the second and still counts; the fourth comes time +
    // 15 ms after the third and starts again.
    const std::uint32_t time = GetDoubleClickTime();
    ASSERT_GT(time, 10u);
    EXPECT_EQ(counter.Count(P, L, {0, 0}, 1, at(0)), 1);
    EXPECT_EQ(counter.Count(P, L, {0, 0}, 2, at(1)), 2);
    EXPECT_EQ(counter.Count(P, L, {0, 0}, 1, at(time - 5)), 3);
    EXPECT_EQ(counter.Count(P, L, {0, 0}, 1, at(2 * time + 10)), 1);
}

}  // namespace
