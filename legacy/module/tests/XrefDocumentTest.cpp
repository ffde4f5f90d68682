// One generated document with hyperlinks and an index, imported whole: the
// links, anchors and sources its dump shows, against a table written by hand
// from the linking rules.
#include "MemoryImport.h"
#include "marvosa/inspect/MVHost.h"
#include "support/TempDir.h"
#include "testing/SupportTesting.h"
#include "tsfixture/FixtureDocument.h"
#include "tsfixture/FixtureParser.h"
#include "tsfixture/FixtureWriter.h"
#include "tsfixture/MemoryTables.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/TableCursor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using recovery_testing::MemoryTSReader;
using namespace memory_import;

// A story whose marker table holds, in text order: a source run from 2 (its
// closing record 6 characters on), a destination at 8 + 1, a source run of
// one character from 10, and an index marker of 2 characters under the
// topic "Fruit"; entries name a marker by its RID. A box on the right-hand
// page of page 1.
constexpr char kDocument[] = R"(
publication
set stories storyList
set regularPages pages
set indexTopics topics
table 5 label=pages
record named
set drawingObjects objects
set masterPage 1
table 25 label=objects
record named rid=0x101
set kind 4
set left 1000
set top 1000
set right 4000
set bottom 3000
set frameFlags 1
table 26 label=storyList
record named rid=0x51
set holes holes
set table2 details
set text text
set characterRuns characterRuns
set paragraphRuns paragraphRuns
set indexMarkers markers
table 27 label=holes
record named rid=0x51
u16 0 28
set textBlock 900
table 27 label=details
record named
table 13 label=text
bytes "Fruit links here and there.\x0D"
table 28 label=characterRuns
record named
set length 28
table 11 label=paragraphRuns
record named
set length 28
table 33 label=markers
record named rid=0x701
set length 2
record named
set length 6
set kind 8
record named rid=0x702
set length 1
record named rid=0x703
set length 1
record named
set length 1
set kind 8
record named
set length 2
set index 1
set kind 1
set topic 0x11
table 31 label=topics
record named rid=0x11
set text "Fruit"
# The entries in list order: a source before any destination; URL anchor 1;
# page anchor 1, the box's page; text anchor 1; text source 2; drawing-object
# source 1; page anchor 2, of no object; URL anchor 2 and drawing-object
# source 2; drawing-object source 3; a story entry, passed over; a source
# that was never made.
object-list
hyper-content id=1 type=HYPL kind=33 first=0x51 second=0x701 name=early
hyper-content id=2 type=URLE name={DBF:orders}
hyper-content id=3 type=PUBI kind=1 first=0x101 name=box
hyper-content id=4 type=PUBI kind=33 first=0x51 second=0x702 name=place
hyper-content id=5 type=HYPL kind=33 first=0x51 second=0x703 name=second
hyper-content id=6 type=PUBE kind=1 first=0x101 name=object
hyper-content id=7 type=PUBI kind=1 first=0x999 name=nowhere
hyper-content id=8 type=URLE kind=4 first=0x101 name={IMG::photo}
hyper-content id=9 type=HYPL kind=4 first=0x101 name=last
hyper-content id=10 type=STOR kind=33 first=0x51 name=story
hyper-content id=11 type=PUBE kind=33 first=0x51 second=0x701 "name=pube text"
)";

// Called when the import wants a reader. The path is ignored and the fixture text is parsed again
// for each call, so every reader starts with tables of its own.
ITSReader* openXrefDocument(const char*) {
    return new MemoryTSReader(memoryTables(tsfixture::tableContents(tsfixture::parseFixture(kDocument))));
}

// The tables come from memory; the hyper-content list from the file the
// import opens.
mvhost::ImportOptions xrefImport(const testing_support::TempDir& folder) {
    mvhost::ImportOptions options = inProcessImport(folder);
    // Writes the same fixture text to the path the import opens, so the list in the file and the
    // tables in memory describe one document and their identifiers agree.
    tsfixture::writeFixture(tsfixture::parseFixture(kDocument), options.document);
    return options;
}

// Each source gets a link to the last destination listed before it. Entry 1 has none before it and
// gets -1. Entries 5 and 6 both follow text anchor 1 and share it. Entry 8 makes URL anchor 2 and
// a drawing-object source but no link of its own, and entry 9 then links to that anchor. Entry 11
// still makes a link although its source is missing. The links thus come from entries 1, 5, 6, 9
// and 11.
TEST(XrefDocument, LinksPairEachSourceWithTheLastDestinationBeforeIt) {
    const testing_support::TempDir folder(L"xref-document");
    // The opener is shared by the whole process, so the old one is kept and put back once the
    // import is done; otherwise later tests would be given this document.
    const auto previous = FSINTF::SetReaderOpener(openXrefDocument);
    // The dump is plain text, so it can be searched after the import has unloaded and its elements
    // are gone.
    const std::string dump = mvhost::runImport(xrefImport(folder));
    tsmodule::releaseRecordBuffer();
    FSINTF::SetReaderOpener(previous);

    // Elements are numbered by type in the order they appear, so the order of the entries fixes
    // these names. Text positions add up the marker lengths: the anchor lies at 2 + 6 + 1 = 9, the
    // second source begins one further at 10 and its closing record puts the end at 11, and the
    // index marker comes 2 later at 13. In addresses a colon, or two in a row, turns into one
    // underscore, so IMG::photo becomes IMG_photo. An answer of -1 stands for a partner that was
    // not found.
    const struct {
        const char* element;
        const char* getter;
        const char* answer;
    } kExpected[] = {
        {"Hyperlink#1", "GetDestinationID", "ref -1 (HyperlinkAnchor)"},
        {"Hyperlink#1", "GetSourceID", "ref HyperLinkTextSource#1 (declared 76)"},
        {"Hyperlink#1", "GetName", "string s32 \"early\""},
        {"Hyperlink#2", "GetDestinationID", "ref HyperLinkTextAnchor#1 (declared 69)"},
        {"Hyperlink#2", "GetSourceID", "ref HyperLinkTextSource#2 (declared 76)"},
        {"Hyperlink#3", "GetDestinationID", "ref HyperLinkTextAnchor#1 (declared 69)"},
        {"Hyperlink#3", "GetSourceID", "ref HyperLinkDOSource#1 (declared 76)"},
        {"Hyperlink#4", "GetDestinationID", "ref HyperLinkURLAnchor#2 (declared 69)"},
        {"Hyperlink#4", "GetSourceID", "ref HyperLinkDOSource#3 (declared 76)"},
        {"Hyperlink#5", "GetDestinationID", "ref HyperLinkURLAnchor#2 (declared 69)"},
        {"Hyperlink#5", "GetSourceID", "ref -1 (HyperlinkSourceList)"},
        {"Hyperlink#5", "GetName", "string s32 \"pube text\""},
        {"HyperLinkURLAnchor#1", "GetAddress", "string s32 \"DBF_orders\""},
        {"HyperLinkURLAnchor#2", "GetAddress", "string s32 \"IMG_photo\""},
        {"HyperLinkPageAnchor#1", "GetPageID", "ref RegularPage#1"},
        {"HyperLinkPageAnchor#2", "GetPageID", "ref -1 (RegularPage)"},
        {"HyperLinkTextAnchor#1", "GetPosition", "int32 9"},
        {"HyperLinkTextAnchor#1", "GetStoryID", "ref ParentStory#1"},
        {"HyperLinkTextSource#1", "GetBeginPosition", "int32 2"},
        {"HyperLinkTextSource#1", "GetEndPosition", "int32 6"},
        {"HyperLinkTextSource#2", "GetBeginPosition", "int32 10"},
        {"HyperLinkTextSource#2", "GetEndPosition", "int32 11"},
        {"HyperLinkDOSource#1", "GetObjectID", "ref Rectangle#1 (declared 76)"},
        {"HyperLinkDOSource#2", "GetObjectID", "ref Rectangle#1 (declared 76)"},
        {"HyperLinkDOSource#3", "GetObjectID", "ref Rectangle#1 (declared 76)"},
        {"IndexEntry#1", "GetIndexTopicID", "ref IndexTopic#1"},
        {"IndexEntry#1", "GetPosition", "int32 13"},
        {"IndexTopic#1", "GetTopicTexts", "strings [s32 \"Fruit\"]"},
    };
    for (const auto& c : kExpected)
        EXPECT_EQ(answerOf(dump, c.element, c.getter), c.answer) << c.element << " " << c.getter;
    // The table above shows that the five links exist; this shows there are no more, so neither
    // entry 8 nor the story entry made one.
    EXPECT_FALSE(contains(dump, " Hyperlink#6\n")) << dump;
    // Entries 6, 8 and 9 make the three drawing-object sources. Entry 11 has the type of entry 6
    // but points into a story, and must not add a fourth.
    EXPECT_FALSE(contains(dump, " HyperLinkDOSource#4\n")) << dump;
    // The line break in front ties the match to the start of a line, and the one behind it rules
    // out a count that merely begins with 0.
    EXPECT_TRUE(contains(dump, "\nelements alive after unload: 0\n")) << dump;
    // The whole dump is long, so it is printed only when a check has failed and there is something
    // to look up.
    if (HasFailure()) std::printf("%s\n", dump.c_str());
}

// Runs the same import with allocations made to fail. The document suits this because it takes the
// import through links, anchors, sources, index entries and a story in one go.
TEST(XrefDocument, EveryFailedAllocationEndsCleanly) {
    const testing_support::TempDir folder(L"xref-sweep");
    // The opener stays in place for the whole sweep, since every import in it needs the tables
    // from memory, and is put back only afterwards.
    const auto previous = FSINTF::SetReaderOpener(openXrefDocument);
    expectEveryFailedAllocationEndsCleanly(xrefImport(folder));
    FSINTF::SetReaderOpener(previous);
    // An import that stops halfway must also close the table cursors it had open, so the count has
    // to be back at zero after the sweep.
    EXPECT_EQ(TableCursor::OpenCount(), 0u);
}

}  // namespace
