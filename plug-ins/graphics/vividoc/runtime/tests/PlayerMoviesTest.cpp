#include "support/HostTool.h"
#include "support/ShellQuote.h"
#include "vividoc_runtime/ClassPackage.h"

#include <gtest/gtest.h>

namespace {

using testing_support::shellQuoted;

// Runs cases of tests/harness/MovieTests.mjs: small movies around the runtime,
// played in the player inside chromium; a case fails on any player error.
void expectMovieCasesPass(const std::string& cases) {
    const std::string harness = std::string(VIVIDOC_RUNTIME_SOURCE_DIR) + "/tests/harness/MovieTests.mjs";
    const auto result = testing_support::runHostTool(
        "VIVIDOC_CLASS_PACKAGE=" + shellQuoted(vividoc_runtime::kClassPackage) + " node " +
        shellQuoted(harness) + " " + shellQuoted(VIVIDOC_RUNTIME_BUILD_DIR) + " " + cases);
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST(PlayerNavigation, ArrowKeysTurnPagesWithoutBook) {
    expectMovieCasesPass("ArrowKeysTurnPagesWithoutBook");
}

TEST(PlayerNavigation, NoneTransitionTurnsAtOnce) { expectMovieCasesPass("NoneTransitionTurnsAtOnce"); }

TEST(PlayerNavigation, NextRunsOnPointerOver) { expectMovieCasesPass("NextRunsOnPointerOver"); }

TEST(PlayerActions, ShowHideTogglesAndSetsFields) { expectMovieCasesPass("ShowHideTogglesAndSetsFields"); }

// Script and file URLs a document carries are never handed to the browser.
TEST(PlayerActions, OnlyWebAndMailUrlsAreOpened) { expectMovieCasesPass("OnlyWebAndMailUrlsAreOpened"); }

// Pressed hyperlink buttons, judged on the pixels of the player's screen.
TEST(PlayerLooks, InvertLookShowsTheNegative) { expectMovieCasesPass("InvertLookShowsTheNegative"); }

TEST(PlayerLooks, InsetLookShiftsAndBorders) { expectMovieCasesPass("InsetLookShiftsAndBorders"); }

// Document reading, thumbnails and a few hundred mangled documents, checked
// inside the player by the runner compiled with the test traces.
TEST(PlayerRunner, InPlayerRunnerReportsNoFailure) { expectMovieCasesPass("InPlayerRunnerReportsNoFailure"); }

TEST(PlayerHarness, UnmappedUnitFailsOnClassNotFound) {
    expectMovieCasesPass("UnmappedUnitFailsOnClassNotFound");
}

}  // namespace
