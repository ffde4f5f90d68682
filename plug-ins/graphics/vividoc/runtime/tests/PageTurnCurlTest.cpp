#include "support/HostTool.h"
#include "support/ShellQuote.h"
#include "vividoc_runtime/ClassPackage.h"

#include <gtest/gtest.h>

namespace {

using testing_support::shellQuoted;

// Runs cases of tests/harness/MovieTests.mjs about page turns (their movies are
// in tests/harness/PageTurnCases.mjs); a case fails on any player error.
void expectMovieCasesPass(const std::string& cases) {
    const std::string harness = std::string(VIVIDOC_RUNTIME_SOURCE_DIR) + "/tests/harness/MovieTests.mjs";
    const auto result = testing_support::runHostTool(
        "VIVIDOC_CLASS_PACKAGE=" + shellQuoted(vividoc_runtime::kClassPackage) + " node " +
        shellQuoted(harness) + " " + shellQuoted(VIVIDOC_RUNTIME_BUILD_DIR) + " " + cases);
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

// The curl's geometry by its invariants and worked cases, the turns' states and
// finishing rules on a held clock, the duration mend, mangled books and random
// pointer input: the in-player runner tests/as3/.../PageTurnTestRunner.as.
TEST(PageCurl, InPlayerRunnerReportsNoFailure) { expectMovieCasesPass("PageTurnRunnerReportsNoFailure"); }

TEST(PageTurnClock, PushSampledAtAQuarter) { expectMovieCasesPass("PushSampledAtAQuarter"); }

TEST(PageTurnClock, ZeroDurationFinishesAtTheFirstStep) {
    expectMovieCasesPass("ZeroDurationFinishesAtTheFirstStep");
}

TEST(PageTurnPointer, CornerClickTurnsThePage) { expectMovieCasesPass("CornerClickTurnsThePage"); }

TEST(PageTurnPointer, ForwardDragReleasedRightOfHalfReverts) {
    expectMovieCasesPass("ForwardDragReleasedRightOfHalfReverts");
}

TEST(PageTurnGrab, GrabLocationNoneIgnoresCornersButArrowsTurn) {
    expectMovieCasesPass("GrabLocationNoneIgnoresCornersButArrowsTurn");
}

TEST(PageTurnGrab, TeaseThenLeavingTheCornerReverts) { expectMovieCasesPass("TeaseThenLeavingTheCornerReverts"); }

TEST(PageTurnMissingPage, PageWithoutClass) {
    expectMovieCasesPass("PageWithoutClassEndsTransitionsAtOnce PageWithoutClassCurlsOverTheBackground");
}

TEST(PageTurnRandomInput, RandomInputKeepsTheFrameInRange) { expectMovieCasesPass("RandomInputKeepsTheFrameInRange"); }

}  // namespace
