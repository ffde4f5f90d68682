#include "AbcInfo.h"
#include "support/HostTool.h"
#include "support/ShellQuote.h"
#include "support/SourceDir.h"

#include <gtest/gtest.h>

namespace {

using namespace vividoc_runtime_testing;
using testing_support::shellQuoted;

// Runs cases of tests/harness/MovieTests.mjs: small movies around the runtime,
// played in the player inside chromium; a case fails on any player error.
void expectMovieCasesPass(const std::string& cases) {
    const std::string harness = std::string(VIVIDOC_RUNTIME_SOURCE_DIR) + "/tests/harness/MovieTests.mjs";
    const auto result = testing_support::runHostTool(
        "VIVIDOC_CLASS_PACKAGE=" + shellQuoted(VIVIDOC_CLASS_PACKAGE) + " node " + shellQuoted(harness) +
        " " + shellQuoted(std::string(VIVIDOC_RUNTIME_BUILD_DIR) + "/BVSWFFileTest.abc") + " " +
        shellQuoted(runtimeUnitPath()) + " " + cases);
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

TEST(PlayerHarness, UnmappedUnitFailsOnClassNotFound) {
    expectMovieCasesPass("UnmappedUnitFailsOnClassNotFound");
}

}  // namespace
