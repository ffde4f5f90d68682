// Windowless timers on the real message loop: expiries until destruction, a
// timer destroyed by its own action, and expiries for timers already gone.

#include "TimerProcedure.h"
#include "canvas_locale/WindowlessTimerT.h"
#include "testing/PumpMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace tolvo;
using tolvo::testing::pumpMessagesFor;
using tolvo::testing::pumpMessagesUntil;

namespace {

// The second timer serves as the clock for the first: with equal periods, three more expiries of
// the second would have brought some of the first, had it survived its reset.
TEST(WindowlessTimer, RunsItsActionAtEveryExpiryUntilDestroyed) {
    int fast = 0, slow = 0;
    auto first = std::make_unique<windowless_timer_t>([&] { ++fast; }, 20);
    windowless_timer_t second([&] { ++slow; }, 20);
    EXPECT_NE(first->identifier(), second.identifier());
    EXPECT_TRUE(pumpMessagesUntil([&] { return fast >= 3 && slow >= 3; }, 5000));
    first.reset();
    const int stopped = fast;
    EXPECT_TRUE(pumpMessagesUntil([&] { return slow >= 6; }, 5000));
    EXPECT_EQ(fast, stopped);
}

TEST(WindowlessTimer, ATimerMayDestroyItselfFromItsAction) {
    int runs = 0;
    std::unique_ptr<windowless_timer_t> timer;
    timer = std::make_unique<windowless_timer_t>(
        [&] {
            ++runs;
            // This destroys the timer and its own reference to the running lambda. The reference
            // held by the procedure keeps the lambda alive until it returns.
            timer.reset();
        },
        10);
    EXPECT_TRUE(pumpMessagesUntil([&] { return !timer; }, 5000));
    // The pause spans about ten periods of 10 ms, enough to show a timer that had not been killed.
    pumpMessagesFor(100);
    EXPECT_EQ(runs, 1);
}

// An expiry that arrives for a timer already killed, or for one Windows never
// made, does nothing; a failing action does not leave the procedure.
TEST(WindowlessTimer, ExpiriesOfTimersGoneOrFailingDoNoHarm) {
    int runs = 0;
    UINT_PTR killed;
    {
        // The period is long and no messages are pumped here, so only the direct calls below can
        // raise runs.
        windowless_timer_t timer([&] { ++runs; }, 10000);
        killed = timer.identifier();
        windowless_timer_procedure(nullptr, WM_TIMER, killed, 0);
        EXPECT_EQ(runs, 1);
    }
    windowless_timer_procedure(nullptr, WM_TIMER, killed, 0);
    windowless_timer_procedure(nullptr, WM_TIMER, 0x7fff1234, 0);
    EXPECT_EQ(runs, 1);

    windowless_timer_t failing([] { throw std::runtime_error("action failed"); }, 10000);
    EXPECT_NO_THROW(windowless_timer_procedure(nullptr, WM_TIMER, failing.identifier(), 0));
    // The procedure tests the action before calling it, so an empty one is skipped.
    windowless_timer_t empty({}, 10000);
    EXPECT_NO_THROW(windowless_timer_procedure(nullptr, WM_TIMER, empty.identifier(), 0));
}

TEST(Periodical, CallsItsFunctionOnceASecond) {
    int calls = 0;
    const DWORD start = ::GetTickCount();
    periodical_t periodical([&] { ++calls; });
    EXPECT_TRUE(pumpMessagesUntil([&] { return calls == 1; }, 5000));
    // The bound lies below the period of 1000 ms to allow for the coarse steps of GetTickCount.
    // The unsigned difference stays right when the counter wraps.
    EXPECT_GE(::GetTickCount() - start, 900u);
    periodical.function = nullptr;
    // 1200 ms covers at least one more expiry, which must find the function empty.
    pumpMessagesFor(1200);
    EXPECT_EQ(calls, 1);

    auto ending = std::make_unique<periodical_t>(nullptr);
    // The function is assigned after construction because it resets the very pointer that owns the
    // periodical. It raises calls from 1 to 2, and a second run would make it 3.
    ending->function = [&] {
        ++calls;
        ending.reset();
    };
    EXPECT_TRUE(pumpMessagesUntil([&] { return !ending; }, 5000));
    EXPECT_EQ(calls, 2);
}

}  // namespace
