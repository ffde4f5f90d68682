// Host-only headers (control, counts, logs) stay off the system's path: only
// stand-ins, brivane, the harness and tests include them.
#include "support/HostTool.h"
#include "support/ShellQuote.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(SdkBoundary, SystemCodeIncludesNoInspectionHeader) {
    const char* source = std::getenv("PROJECT_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::string folders;
    for (const char* folder : {"plug-ins", "swf", "canvas", "legacy", "packager", "radixa"}) {
        folders += " " + testing_support::shellQuoted(std::string(source) + "/" + folder);
    }
    const auto result = testing_support::runHostTool(
        "grep -rlsE '#include [<\"][a-z_]+/inspect/' --include='*.h' --include='*.cpp'" + folders +
        " | grep -vE '/tests/|/testing/|Test\\.cpp$' ; true");
    EXPECT_EQ(result.output, "") << "system code that includes a host-only header:\n" << result.output;
}

}  // namespace
