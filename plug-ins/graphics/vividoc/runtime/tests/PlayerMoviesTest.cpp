#include "MovieCases.h"

#include <gtest/gtest.h>

namespace {

using vividoc_runtime_testing::expectMovieCasePasses;

// Small movies around the runtime, played in the player inside chromium: the
// cases of tests/harness/MovieTests.mjs named as the tests; a case fails on any
// player error.
TEST(PlayerNavigation, ArrowKeysTurnPagesWithoutBook) { expectMovieCasePasses(); }

TEST(PlayerNavigation, NoneTransitionTurnsAtOnce) { expectMovieCasePasses(); }

TEST(PlayerNavigation, NextRunsOnPointerOver) { expectMovieCasePasses(); }

TEST(PlayerActions, ShowHideTogglesAndSetsFields) { expectMovieCasePasses(); }

// Script and file URLs a document carries are never handed to the browser.
TEST(PlayerActions, OnlyWebAndMailUrlsAreOpened) { expectMovieCasePasses(); }

// Pressed hyperlink buttons, judged on the pixels of the player's screen.
TEST(PlayerLooks, InvertLookShowsTheNegative) { expectMovieCasePasses(); }

TEST(PlayerLooks, InsetLookShiftsAndBorders) { expectMovieCasePasses(); }

// Document reading, thumbnails and a few hundred mangled documents, checked
// inside the player by the runner compiled with the test traces.
TEST(PlayerRunner, InPlayerRunnerReportsNoFailure) { expectMovieCasePasses(); }

TEST(PlayerHarness, UnmappedUnitFailsOnClassNotFound) { expectMovieCasePasses(); }

}  // namespace
