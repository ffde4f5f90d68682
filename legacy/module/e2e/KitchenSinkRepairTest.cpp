// Damaged copies of the 7J kitchen sink, each with one fault the validators
// repair, imported in process under the recovery reader: the repair shows in
// the dump, or gives back the whole document's dump where the repair restores
// what the damage changed, and every class outside the damaged area keeps the
// number of elements the whole document gives. Read by the plain reader, the
// same copies show the damage: the repairs are the validators', and they reach
// the walk.
#include "KitchenSink.h"
#include "marvosa/host/ImportRunner.h"
#include "marvosa/inspect/MVHost.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/TS65Support.h"
#include "tsreader/TSFileReader.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

using kitchen_sink::importOf;

// The document read in this process without the recovery reader.
ITSReader* openPlain(const char* path) {
    return GetTSFileReader(path);
}

std::string importWith(FSINTF::ReaderOpener opener, const std::filesystem::path& document) {
    const FSINTF::ReaderOpener previous = FSINTF::SetReaderOpener(opener);
    const std::string dump = mvhost::runImport(importOf(document));
    FSINTF::SetReaderOpener(previous);
    tsmodule::releaseRecordBuffer();
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), 0u);
    return dump;
}

// Elements per class, pulled ones and those reached through references alike.
std::map<std::string, int> elementsPerClass(const std::string& dump) {
    static const std::regex kElement(R"(^\s*(?:#\d+ d\d+ |\+ )([A-Za-z0-9]+)#\d+$)");
    std::map<std::string, int> counts;
    std::istringstream lines(dump);
    std::string line;
    std::smatch match;
    while (std::getline(lines, line))
        if (std::regex_match(line, match, kElement)) ++counts[match[1]];
    return counts;
}

std::map<std::string, int> without(std::map<std::string, int> counts, const std::set<std::string>& classes) {
    for (const std::string& name : classes) counts.erase(name);
    return counts;
}

// `text` with `from` (found once) replaced by `to`.
std::string replacedOnce(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::string damagedDescription(const std::string& from, const std::string& to) {
    return replacedOnce(kitchen_sink::description("7J"), from, to);
}

TEST(KitchenSinkRepair, EachRepairShowsAndNothingOutsideTheDamageIsLost) {
    // A case with a lost line gives the whole document's dump with that line
    // (found once) become the repaired one; a case with neither gives the
    // whole document's dump. The walk alone cuts a run at its story's end, so
    // only there does the plain reader's import match the repaired one.
    const struct {
        const char* name;
        const char* from;
        const char* to;
        std::set<std::string> damagedClasses;
        const char* repairedLine;
        const char* lostLine;
        bool walkAloneMendsIt;
    } kCases[] = {
        {"a run running past its story's text", "table 28 label=characterRuns52\nrecord named\nset length 6\n",
         "table 28 label=characterRuns52\nrecord named\nset length 60\n", {}, nullptr, nullptr, true},
        {"no layer table", "set layers strata\n", "", {"Layer"}, "GetName = string s32 \"Master Default\"\n",
         nullptr, false},
        {"the right page's rectangle upside down", "layout 7J\npublication\n",
         "layout 7J\npublication\nset rightPage.y1 -8000\n", {}, nullptr, nullptr, false},
        // The page loses its master and nothing else: its objects, anchors
        // and spread stay.
        {"a page following a master page there is not", "set masterPage 41\n", "set masterPage 99\n", {},
         "[ 1] GetAppliedMaster = none\n", "[ 1] GetAppliedMaster = ref MasterPage#2\n", false},
    };
    const testing_support::TempDir folder(L"repair");
    const std::string whole = importWith(kitchen_sink::openInProcess, kitchen_sink::write(folder.path(), "7J"));
    ASSERT_NE(whole.find("\nend-read: done\n"), std::string::npos);
    for (const auto& kase : kCases) {
        const auto document = kitchen_sink::writeDescription(folder.path(), damagedDescription(kase.from, kase.to));
        const std::string repaired = importWith(kitchen_sink::openInProcess, document);
        // The dumps run to hundreds of kilobytes: failures name the case only.
        EXPECT_NE(repaired.find("\nend-read: done\n"), std::string::npos) << kase.name;
        EXPECT_NE(repaired.find("\nelements alive after unload: 0\n"), std::string::npos) << kase.name;
        if (kase.lostLine != nullptr)
            EXPECT_TRUE(repaired == replacedOnce(whole, kase.lostLine, kase.repairedLine)) << kase.name;
        else if (kase.repairedLine != nullptr)
            EXPECT_NE(repaired.find(kase.repairedLine), std::string::npos) << kase.name;
        else
            EXPECT_TRUE(repaired == whole) << kase.name;
        EXPECT_EQ(without(elementsPerClass(repaired), kase.damagedClasses),
                  without(elementsPerClass(whole), kase.damagedClasses))
            << kase.name;
        EXPECT_EQ(importWith(openPlain, document) == repaired, kase.walkAloneMendsIt) << kase.name;
    }
}

}  // namespace
