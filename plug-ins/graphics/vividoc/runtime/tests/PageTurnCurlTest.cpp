#include "MovieCases.h"

#include <gtest/gtest.h>

namespace {

using vividoc_runtime_testing::expectMovieCasePasses;

// Page turns in the player: the cases of tests/harness/MovieTests.mjs named as
// the tests (their movies are in tests/harness/PageTurnCases.mjs); a case fails
// on any player error.

// The curl's geometry by its invariants and worked cases, the turns' states and
// finishing rules on a held clock, the duration mend, mangled books and random
// pointer input: the in-player runner tests/as3/.../PageTurnTestRunner.as.
TEST(PageCurl, PageTurnRunnerReportsNoFailure) { expectMovieCasePasses(); }

TEST(PageTurnClock, PushSampledAtAQuarter) { expectMovieCasePasses(); }

TEST(PageTurnClock, ZeroDurationFinishesAtTheFirstStep) { expectMovieCasePasses(); }

TEST(PageTurnPointer, CornerClickTurnsThePage) { expectMovieCasePasses(); }

TEST(PageTurnPointer, ForwardDragReleasedRightOfHalfReverts) { expectMovieCasePasses(); }

TEST(PageTurnGrab, GrabLocationNoneIgnoresCornersButArrowsTurn) { expectMovieCasePasses(); }

TEST(PageTurnGrab, TeaseThenLeavingTheCornerReverts) { expectMovieCasePasses(); }

TEST(PageTurnMissingPage, PageWithoutClassEndsTransitionsAtOnce) { expectMovieCasePasses(); }

TEST(PageTurnMissingPage, PageWithoutClassCurlsOverTheBackground) { expectMovieCasePasses(); }

TEST(PageTurnRandomInput, RandomInputKeepsTheFrameInRange) { expectMovieCasePasses(); }

}  // namespace
