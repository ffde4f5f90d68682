/*
 * Checks the built binaries and the source tree from outside, by running command-line tools
 * through runHostTool and judging their exit codes and output. The folders come from environment
 * variables, so the tests need PROJECT_BINARY_DIR and PROJECT_SOURCE_DIR to be set.
 */
#include "support/HostTool.h"
#include "support/ShellQuote.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using testing_support::runHostTool;
using testing_support::shellQuoted;

std::string fromEnvironment(const char* name) {
    // getenv answers null for an unset variable, from which a std::string must not be built.
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string binFolder() { return fromEnvironment("PROJECT_BINARY_DIR") + "/bin"; }

TEST(Exports, TheLibraryExportsWhatAModuleAndTheHostImport) {
    const auto dump = runHostTool("i686-w64-mingw32-objdump -p " + shellQuoted(binFolder() + "/Marvosa.dll"));
    // Stops here on failure, since searching the output of a failed dump would only report every
    // symbol as missing.
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    for (const char* symbol : {
             "_ZN12IMVStringPtraSERKS_",                    // IMVStringPtr::operator=(const IMVStringPtr&)
             "_ZN12IMVStringPtraSEP9IMVString",             // IMVStringPtr::operator=(IMVString*)
             "_ZN12MVErrorUtils20MVSetGlobalErrorCodeEii",  // MVErrorUtils::MVSetGlobalErrorCode
             "_ZN15MVMemoryHandler16GetMemoryServiceEv",
             "_Z9MVStrlcpyPcPKcj",
             "_ZN11ElementUtil10BeginChunkEv",
             "_ZN8MVGColor12GetBaseColorEv",
             "_ZTI8MVGColor",  // the type the host's dynamic_cast asks for
             "_ZN9ValueUtil6CreateEi",
             "_ZN6mvhost16ResetImportStateEv",
             "_ZN6mvhost16MemoryLiveBlocksEv",
         }) {
        // A plain substring search over the dump, with EXPECT so that one run lists all the
        // missing symbols.
        EXPECT_NE(dump.output.find(symbol), std::string::npos) << symbol;
    }
    // A module defines the other members of the string pointer itself.
    EXPECT_EQ(dump.output.find("_ZN12IMVStringPtrC"), std::string::npos);
}

TEST(Exports, TheBinariesPassTheProjectsBinaryCheck) {
    // Only this library's binaries, beside the compiler runtime they need.
    const std::string bin = binFolder();
    // The chosen files are copied to a temporary folder so the check sees nothing else from bin.
    // Its exit code is saved in status before the cleanup, or the result of rm would hide a
    // failure.
    const auto check =
        runHostTool("dir=$(mktemp -d) && cp " + shellQuoted(bin) + "/Marvosa.dll " + shellQuoted(bin) +
                    "/marvosa_probe.dll " + shellQuoted(bin) + "/libgcc_s_dw2-1.dll " + shellQuoted(bin) +
                    "/libwinpthread-1.dll \"$dir\" && " +
                    shellQuoted(fromEnvironment("PROJECT_SOURCE_DIR") + "/tools/check-binaries") +
                    " \"$dir\"; status=$?; rm -rf \"$dir\"; exit $status");
    EXPECT_EQ(check.exitCode, 0) << check.output;
}

TEST(Exports, NoLegacyCodeIncludesTheHostOnlyHeaders) {
    // Tests may drive the host (injected failures, live blocks); the reader itself may not.
    const auto grep = runHostTool("grep -rn --exclude='*Test.cpp' --exclude-dir=tests 'marvosa/inspect' " +
                                  shellQuoted(fromEnvironment("PROJECT_SOURCE_DIR") + "/legacy"));
    // grep exits with 1 when nothing matches, 0 on a match and 2 on an error, so a missing folder
    // fails the test too.
    EXPECT_EQ(grep.exitCode, 1) << "reader code includes the inspection headers:\n" << grep.output;
}

}  // namespace
