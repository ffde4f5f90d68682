/*
 * Checks the built library's export table against a fixed list of names and ordinals. The test
 * runs the MinGW objdump on the DLL, takes the ordinal base and the name rows from its text, and
 * compares the resulting map with the list. It therefore needs the DLL to be built and that tool
 * to be installed.
 */
#include "support/HostTool.h"
#include "support/ShellQuote.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

// Clients bind the library by these numbers alone.
const std::map<std::string, int> kOrdinals = {
    {"FSBuildHandle", 1},
    {"FSBumpRIDCounter", 2},
    {"FSCheckIn", 3},
    {"FSCheckOut", 4},
    {"FSCompSize", 5},
    {"FSCreate", 6},
    {"FSDestroyTable", 7},
    {"FSErrorStr", 8},
    {"FSFileClose", 9},
    {"FSFileOpen", 10},
    {"FSFillPtr", 11},
    {"WEP", 12},
    {"FSIAddHandle", 13},
    {"FSIAddLock", 14},
    {"FSIAddPtr", 15},
    {"FSINextChunk", 17},
    {"FSIPrevChunk", 18},
    {"FSIRecOps", 19},
    {"FSISaveCommit", 20},
    {"FSIsFileWriteable", 21},
    {"FSIxLock", 22},
    {"FSIxLockQuiet", 23},
    {"FSIxOldLock", 24},
    {"FSMakeTable", 25},
    {"FSSaveAs", 26},
    {"FSUnlock", 27},
    {"FSxGetCurrent", 28},
    {"FSDiskFull", 29},
    {"FSError", 30},
    {"FSMaxChunk", 31},
    {"FSFileSpec", 32},
    {"FSVersion", 33},
    {"FSDirtied", 34},
    {"FSDirtiedPage", 35},
    {"FSRootTable", 36},
    {"FSFileType", 37},
    {"FSSaved", 38},
    {"FSCommitted", 39},
    {"FSClearDirty", 40},
    {"FSDirtyFile", 41},
    {"FSClearPageDirty", 42},
    {"FSIsSessDirty", 43},
    {"FSAppVersion", 44},
    {"FSDelList", 45},
    {"FSCopyList", 46},
    {"FSMoveList", 47},
    {"RID2RIX", 48},
    {"RIX2RID", 49},
    {"FSInstallSFM", 61},
    {"FSUninstallSFM", 62},
    {"FSTableClass", 63},
    {"FSTableCount", 64},
    {"FSRevision", 65},
    {"FSStartTIDTrace", 66},
    {"FSStopTIDTrace", 67},
    {"FSStartRIXTrace", 68},
    {"FSStopRIXTrace", 69},
    {"FSInitCallCounts", 70},
    {"FSPrintCallCounts", 71},
    {"FSPrintRequests", 72},
    {"FSWalkTables", 73},
    {"FSDumpTable", 74},
    {"FSDumpSession", 75},
    {"FSEnableCheckSum", 76},
    {"FSDisableCheckSum", 77},
    {"FSDumpThix", 78},
    {"FSTableData", 79},
    {"FSPubCheck", 80},
    {"FSDirtyRec", 81},
    {"FSTableSize", 82},
    {"FSLockNext", 83},
    {"FSLockPrev", 84},
    {"BKFlush", 85},
    {"FSFileInfo", 86},
    {"FSFatalError", 87},
    {"FSAllocRID", 88},
    {"FSSaveAsExt", 89},
    {"FSDirty", 90},
};

TEST(ExportOrdinals, EveryExportHasItsOrdinal) {
    // Without the variable the DLL is looked for under bin in the current directory.
    const char* binary = std::getenv("PROJECT_BINARY_DIR");
    const auto dump = testing_support::runHostTool(
        "i686-w64-mingw32-objdump -p " +
        testing_support::shellQuoted(std::string(binary ? binary : ".") + "/bin/BRKFS32CJK.dll"));
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    // The rows are read from this heading on, so earlier parts of the dump can't supply false
    // matches.
    const size_t table = dump.output.find("[Ordinal/Name Pointer] Table");
    ASSERT_NE(table, std::string::npos);
    int base = 0;
    std::smatch match;
    // The dump numbers its rows from the base, not with final ordinals: with a base of 1, row 0 is
    // ordinal 1.
    const std::regex baseLine(R"(Ordinal Base\s+(\d+))");
    ASSERT_TRUE(std::regex_search(dump.output, match, baseLine));
    base = std::stoi(match[1]);
    std::map<std::string, int> found;
    std::istringstream lines(dump.output.substr(table));
    const std::regex entry(R"(^\s*\[\s*(\d+)\]\s+(\w+)\s*$)");
    for (std::string line; std::getline(lines, line);) {
        // The whole line must be a bracketed number and a name; headings and blank lines fall
        // through.
        if (std::regex_match(line, match, entry)) found[match[2]] = std::stoi(match[1]) + base;
    }
    // Equality works both ways: a missing, renumbered or additional export fails, so a new export
    // needs its row in the list. Ordinals 16 and 50 to 60 are not in the list, so an export there
    // fails under any name.
    EXPECT_EQ(found, kOrdinals);
}

}  // namespace
