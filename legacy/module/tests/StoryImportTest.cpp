// Stories imported whole through the reader linked in, over documents held in
// memory that the file interface's opener hands out.
#include "MemoryImport.h"
#include "RecordFields.h"
#include "marvosa/inspect/MVHost.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "testing/SupportTesting.h"
#include "tsfixture/FixtureParser.h"
#include "tsfixture/PublicationSkeleton.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/TS65Support.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using recovery_testing::MemoryTSReader;
using namespace memory_import;

std::string importWithStreams(MemoryTSReader* document, const testing_support::TempDir& folder,
                              const std::filesystem::path& streams) {
    const OpenerScope opener;
    support_testing::openNext(document);
    mvhost::ImportOptions options = inProcessImport(folder);
    options.saveStreams = streams;
    const std::string dump = mvhost::runImport(options);
    tsmodule::releaseRecordBuffer();
    return dump;
}

TEST(StoryImport, TCYCharactersStandInTheSavedShiftJisStream) {
    const tsfixture::FixtureDocument described = tsfixture::parseFixture(R"(
publication
set stories storyList
table 26 label=storyList
record named rid=0x61
set holes holes
set text text
set characterRuns characterRuns
set paragraphRuns paragraphRuns
set subTexts subTexts
table 27 label=holes
table 13 label=text
bytes-sjis "縦書き\x14年\x14月です"
table 28 label=characterRuns
record named
set length 15
table 11 label=paragraphRuns
record named
set length 15
table 50 label=subTexts
record named
set length 6
record named
set length 1
set kind 2
set count 4
set characters "2026"
record named
set length 8
)");
    const testing_support::TempDir folder(L"tcy");
    const std::filesystem::path streams = folder.path() / L"streams";
    std::filesystem::create_directory(streams);
    const std::string dump = importWithStreams(
        new MemoryTSReader(memoryTables(tsfixture::tableContents(described))), folder, streams);
    ASSERT_TRUE(contains(dump, "ChildStory#1")) << dump;
    const std::filesystem::path saved = streams / L"ChildStory#1.GetTextStream.bin";
    ASSERT_TRUE(std::filesystem::exists(saved)) << dump;
    const auto decoded =
        testing_support::runHostTool("iconv -f SHIFT_JIS -t UTF-8 " + testing_support::hostPath(saved));
    ASSERT_EQ(decoded.exitCode, 0) << decoded.output;
    // The marker before the TCY run gives way to its characters; the one
    // before the run that is not TCY stays.
    EXPECT_EQ(decoded.output, "縦書き2026年\x14月です");
}

// Random story tables over the generator's skeleton: run lengths far past
// the text, texts of random bytes, hole, character-run and sub-text records of
// random bytes, tables that name any table of the document.
MemoryTSReader* randomStories(std::mt19937& random) {
    tsfixture::FixtureDocument skeleton;
    const size_t root = tsfixture::addPublicationSkeleton(skeleton);
    std::vector<MemoryTSReader::Table> tables = memoryTables(tsfixture::tableContents(skeleton));
    const auto below = [&](uint32_t n) { return static_cast<uint32_t>(random() % n); };
    const auto add = [&](uint8_t tableClass, uint16_t size, uint32_t count, bool lengths) {
        MemoryTSReader::Table table;
        table.tableClass = tableClass;
        table.recordSize = size;
        for (uint32_t i = 0; i < count; ++i) {
            std::vector<uint8_t> record(size);
            for (uint8_t& byte : record) byte = static_cast<uint8_t>(random());
            // Mostly short runs, so that several of them fall inside the text.
            if (lengths && size >= 2 && below(4) != 0) record_fields::setU16(record.data(), 0, below(24));
            if (tableClass == 50 && below(2) == 0) record_fields::setU16(record.data(), 2, below(4));
            table.records.push_back(std::move(record));
        }
        tables.push_back(std::move(table));
        return static_cast<uint16_t>(tables.size() - 1);
    };
    // Paragraph styles of random bytes: tab counts up to 255, based-on and
    // next styles naming anything.
    const uint16_t styles = add(20, 354, below(4), false);
    record_fields::setU16(tables[root].records[0].data(), 14, styles);
    const auto styleRID = [&]() -> uint32_t {
        const auto& records = tables[styles].records;
        if (records.empty() || below(3) == 0)
            return below(2) == 0 ? 0xFFFFFFFF : static_cast<uint32_t>(random());
        return record_fields::u32(records[below(static_cast<uint32_t>(records.size()))].data(), 350);
    };
    const uint16_t stories = add(26, 40, 0, false);
    for (uint32_t story = below(4); story > 0; --story) {
        std::vector<uint8_t> record(40, 0xFF);
        const auto name = [&](uint32_t at, uint16_t tid) {
            // Now and then a table of another kind, or none.
            if (below(16) == 0) tid = static_cast<uint16_t>(below(static_cast<uint32_t>(tables.size()) + 2));
            record_fields::setU16(record.data(), at, tid);
        };
        name(0, add(27, 24, below(4), false));
        name(4, add(13, 1, below(4) == 0 ? 0 : below(200), false));
        name(6, add(28, 38, below(8), true));
        const uint16_t paragraphs = add(11, 92, below(5), true);
        // Mostly a style of the table, so that runs reach their styles.
        for (auto& paragraph : tables[paragraphs].records)
            record_fields::setU32(paragraph.data(), 6, styleRID());
        name(8, paragraphs);
        if (below(2) == 0) name(10, add(12, 164, below(5), true));
        if (below(2) == 0) name(16, add(50, 64, below(6), true));
        record_fields::setU32(record.data(), 36, static_cast<uint32_t>(random()));
        tables[stories].records.push_back(std::move(record));
    }
    record_fields::setU16(tables[root].records[0].data(), 6, stories);
    return new MemoryTSReader(std::move(tables));
}

TEST(StoryImport, RandomStoriesEndCleanly) {
    const uint32_t kImports = testing_support::testDepth(400u, 20000u);
    uint32_t reachingRuns = 0;
    uint32_t reachingParagraphs = 0;
    uint32_t reachingSubTexts = 0;
    uint32_t reachingTabRuns = 0;
    for (uint32_t seed = 0; seed < kImports; ++seed) {
        std::mt19937 random(seed);
        const std::string dump = importDocument(randomStories(random));
        if (contains(dump, " CharacterRun#")) ++reachingRuns;
        if (contains(dump, " ParagraphRun#")) ++reachingParagraphs;
        if (contains(dump, " RubiRun#") || contains(dump, " TCYRun#") || contains(dump, " KentenRun#"))
            ++reachingSubTexts;
        if (contains(dump, " TabRun#")) ++reachingTabRuns;
        ASSERT_TRUE(contains(dump, "\nelements alive after unload: 0\n")) << seed << "\n" << dump;
        // The shared record buffer is given back once the import has ended.
        ASSERT_EQ(mvhost::MemoryLiveBlocks(), 0u) << seed;
    }
    // The noise must not keep the walk away from the runs.
    EXPECT_GT(reachingRuns, kImports / 4);
    EXPECT_GT(reachingParagraphs, kImports / 10);
    EXPECT_GT(reachingSubTexts, kImports / 20);
    EXPECT_GT(reachingTabRuns, kImports / 20);
}

}  // namespace
