// Damaged copies of the 7J kitchen sink, each with one fault the validators
// repair, imported in process under the recovery reader: the repair shows in
// the dump, or gives back the whole document's dump where the repair restores
// what the damage changed, and every class outside the damaged area keeps the
// number of elements the whole document gives.
#include "KitchenSink.h"
#include "marvosa/host/ImportRunner.h"
#include "marvosa/inspect/MVHost.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/TS65Support.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

using kitchen_sink::importOf;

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

// The whole description with `from` (found once) replaced by `to`.
std::string damagedDescription(const std::string& from, const std::string& to) {
    std::string text = kitchen_sink::description("7J");
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(KitchenSinkRepair, EachRepairShowsAndNothingOutsideTheDamageIsLost) {
    // A case without a repaired line gives the whole document's dump.
    const struct {
        const char* name;
        const char* from;
        const char* to;
        std::set<std::string> damagedClasses;
        const char* repairedLine;
    } kCases[] = {
        {"a run running past its story's text", "table 28 label=characterRuns52\nrecord named\nset length 6\n",
         "table 28 label=characterRuns52\nrecord named\nset length 60\n", {}, nullptr},
        {"no layer table", "set layers strata\n", "", {"Layer"}, "GetName = string s32 \"Master Default\"\n"},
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
        if (kase.repairedLine == nullptr)
            EXPECT_TRUE(repaired == whole) << kase.name;
        else
            EXPECT_NE(repaired.find(kase.repairedLine), std::string::npos) << kase.name;
        EXPECT_EQ(without(elementsPerClass(repaired), kase.damagedClasses),
                  without(elementsPerClass(whole), kase.damagedClasses))
            << kase.name;
    }
}

}  // namespace
