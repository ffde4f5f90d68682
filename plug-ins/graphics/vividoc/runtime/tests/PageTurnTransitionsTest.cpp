#include "support/HostTool.h"
#include "support/ShellQuote.h"
#include "vividoc_runtime/ClassPackage.h"

#include <gtest/gtest.h>

#include <iostream>

namespace {

using testing_support::shellQuoted;

// Every page transition drawn between two known pages inside the player and
// read back pixel by pixel (tests/as3/.../TransitionTestRunner.as): progress 0
// in every direction and sense, the pushes, wipes, covers, blinds and combs at
// known columns, the fade's mix, the dissolve's invariants with seeded
// thresholds, and strip counts, progress values and pages no document should have.
TEST(Transitions, InPlayerDrawingChecksReportNoFailure) {
    const std::string harness =
        std::string(VIVIDOC_RUNTIME_SOURCE_DIR) + "/tests/harness/TransitionTests.mjs";
    const auto result = testing_support::runHostTool(
        "VIVIDOC_CLASS_PACKAGE=" + shellQuoted(vividoc_runtime::kClassPackage) + " node " +
        shellQuoted(harness) + " " + shellQuoted(VIVIDOC_RUNTIME_BUILD_DIR));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    std::cout << result.output;
}

}  // namespace
