// A story's records lost by the reader partway through a whole import, after
// the story itself has read them: a paragraph run, its style or a tab run
// ends the import; a sub-text run costs only its own element.
#include "MemoryImport.h"
#include "marvosa/inspect/MVHost.h"
#include "tsfixture/FixtureParser.h"
#include "tsfixture/MemoryTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using recovery_testing::MemoryTSReader;
using namespace memory_import;

// One story with a styled paragraph between two plain ones, three tab runs
// (the middle one empty), two rubi runs and a kenten run.
constexpr char kStory[] = R"(
layout 7J
publication
set stories storyList
set paragraphStyles styles
table 20 label=styles
record named rid=0x72
set name "Body"
set tabCount 1
set tab1.position 720
table 26 label=storyList
record named rid=0x61
set holes holes
set text text
set characterRuns characterRuns
set paragraphRuns paragraphRuns
set tabRuns tabRuns
set subTexts subTexts
table 27 label=holes
table 13 label=text
bytes-sjis "月が出た\x0D本を読む\x0D目次\x0D"
table 28 label=characterRuns
record named
set length 13
set size 200
table 11 label=paragraphRuns
record named
set length 5
record named
set length 5
set style 0x72
record named
set length 3
table 12 label=tabRuns
record named
set length 5
set tabCount 1
record named
set length 0
record named
set length 8
set tabCount 2
table 50 label=subTexts
record named
set length 1
set kind 1
set count 1
set characters "\x82\xc2\x82\xab"
record named
set length 4
set kind 1
set count 1
set characters "\x82\xd9\x82\xf1"
record named
set length 2
set kind 3
set count 1
set characters "A"
)";

size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST(RunReadFailureImport, LostRunsEndTheImportLostSubTextsOnlyTheirElement) {
    const tsfixture::FixtureDocument described = tsfixture::parseFixture(kStory);
    const auto tidOf = [&](const std::string& label) {
        for (size_t tid = 0; tid < described.tables.size(); ++tid)
            if (described.tables[tid].label == label) return static_cast<TID>(tid);
        ADD_FAILURE() << "no table " << label;
        return TID{0};
    };
    const auto document = [&] { return new MemoryTSReader(memoryTables(tsfixture::tableContents(described))); };
    struct Case {
        const char* name;
        const char* table;
        bool byRID;
        uint32_t record;      // RIX, or RID when byRID
        uint32_t fromLast;    // the failed call, counted back from the record's last
        const char* element;  // the kind of element the failed read was to make
        size_t madeBefore;    // of that kind, before the failure
        bool ends;
    };
    const Case kCases[] = {
        {"paragraph run", "paragraphRuns", false, 1, 1, " ParagraphRun#", 1, true},
        // The run reads its style, then asks for the style's identifier.
        {"paragraph style", "styles", true, 0x72, 2, " ParagraphRun#", 1, true},
        {"empty tab run", "tabRuns", false, 1, 1, " TabRun#", 1, true},
        // Each sub-text list reads the whole table when it starts; the kenten
        // list starts last, so its run's read is the record's last.
        {"sub-text run", "subTexts", false, 2, 1, " KentenRun#", 0, false},
        // Its character run, read last for the kenten run's attributes.
        {"sub-text run's character run", "characterRuns", false, 0, 1, " KentenRun#", 0, false},
    };
    // Well after the story list.
    constexpr char kLater[] = " d2 ViewSettings#1\n";
    for (const Case& kase : kCases) {
        // The walk reads each record more than once; the reader loses it
        // from the run's own read on, counted in an import that keeps it.
        MemoryTSReader* whole = document();
        const auto wholeCalls = whole->calls();
        const TID tid = tidOf(kase.table);
        const std::string clean = importDocument(whole);
        const uint32_t reads =
            kase.byRID ? wholeCalls->of(MemoryTSReader::Call::RIDToRIX, tid, kase.record) +
                             wholeCalls->of(MemoryTSReader::Call::ReadByRID, tid, kase.record)
                       : wholeCalls->of(MemoryTSReader::Call::ReadByRIX, tid, kase.record) +
                             wholeCalls->of(MemoryTSReader::Call::RIXToRID, tid, kase.record);
        ASSERT_GE(reads, kase.fromLast) << kase.name << "\n" << clean;
        ASSERT_TRUE(contains(clean, kLater)) << kase.name << "\n" << clean;

        MemoryTSReader* losing = document();
        if (kase.byRID)
            losing->failRIDAfter(tid, kase.record, reads - kase.fromLast);
        else
            losing->failRIXAfter(tid, kase.record, reads - kase.fromLast);
        const std::string dump = importDocument(losing);
        EXPECT_EQ(contains(dump, "\n! error-code 10050"), kase.ends) << kase.name << "\n" << dump;
        EXPECT_EQ(occurrences(dump, kase.element),
                  kase.ends ? kase.madeBefore : occurrences(clean, kase.element) - 1)
            << kase.name << "\n"
            << dump;
        EXPECT_EQ(contains(dump, kLater), !kase.ends) << kase.name << "\n" << dump;
        EXPECT_TRUE(contains(dump, "\nelements alive after unload: 0\n")) << kase.name << "\n" << dump;
        EXPECT_EQ(mvhost::MemoryLiveBlocks(), 0u) << kase.name;
    }
}

}  // namespace
