// The story validator through the validation pass: the tables it ensures,
// the text it never leaves empty, the runs it adds, and the runs the run
// validators then make cover each story's text.
#include "RecordFields.h"
#include "ValidatorTesting.h"
#include "support/TestDepth.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace record_fields;
using validator_testing::Document;
using validator_testing::MemoryTSReader;
using validator_testing::recordWith;
using validator_testing::zeroTable;

constexpr uint32_t kStorySize = 40;

MemoryTSReader::Table storyTable(std::vector<std::vector<uint8_t>> stories) {
    return MemoryTSReader::Table{26, kStorySize, std::move(stories), {}};
}

// The length of a run is the u16 at the start of its record; the lengths come back in RIX order.
std::vector<uint16_t> runLengths(Document& document, TID tid) {
    std::vector<uint16_t> lengths;
    for (RIX rix = 0; rix < document.info(tid).count; ++rix)
        lengths.push_back(u16(document.record(tid, rix).data(), 0));
    return lengths;
}

// TIDs: 0 stories, 1 holes, 2 text, 3 character runs, 4 paragraph runs,
// 5 tab runs, 6 sub-text runs, 7 colours.
std::vector<MemoryTSReader::Table> soundTables(uint32_t textLength) {
    // The caller puts the story table in front, so the first table here gets TID 1. Text has one
    // single-byte record per character, so its record count is the length of the text. The run
    // tables start with no runs.
    return {zeroTable(27, 24, 0),  zeroTable(13, 1, textLength), zeroTable(28, 38, 0), zeroTable(11, 92, 0),
            zeroTable(12, 164, 0), zeroTable(50, 64, 0),         zeroTable(21, 210, 4)};
}

// Each table field names its table from soundTables by TID, so a test only has to overwrite the
// field it is about. Those at 26 and 28 name none.
std::vector<uint8_t> soundStory() {
    return recordWith(kStorySize,
                      {{0, 1}, {4, 2}, {6, 3}, {8, 4}, {10, 5}, {16, 6}, {26, 0xFFFF}, {28, 0xFFFF}});
}

TEST(StoryValidator, A70000CharacterStoryWithoutCharacterRunsGetsTwo) {
    auto story = soundStory();
    setU16(story.data(), 6, 0xFFFF);
    std::vector<MemoryTSReader::Table> tables{storyTable({story})};
    const auto rest = soundTables(70000);
    tables.insert(tables.end(), rest.begin(), rest.end());
    // Building the document runs the validation pass, so what is read from it below is already
    // repaired.
    Document document(tables);
    const auto repaired = document.record(0, 0);
    const TID characterRuns = u16(repaired.data(), 6);
    EXPECT_EQ(characterRuns, 8);  // the next free TID
    EXPECT_EQ(document.info(characterRuns).tableClass, 28);
    // A run's length is a u16, so 70000 characters need a full run of 65535 and a second of 70000
    // - 65535 = 4465.
    EXPECT_EQ(runLengths(document, characterRuns), (std::vector<uint16_t>{65535, 4465}));
    // The paragraph runs were given empty runs, which the run validator filled.
    EXPECT_EQ(runLengths(document, 4), (std::vector<uint16_t>{65535, 4465}));
    EXPECT_EQ(runLengths(document, 5), (std::vector<uint16_t>{65535, 4465}));
    EXPECT_EQ(document.info(6).count, 2u);
}

TEST(StoryValidator, EnsuresItsTablesAndGivesAnEmptyTextASpace) {
    struct Case {
        const char* what;
        uint32_t offset;
        uint16_t value;
        uint16_t expected;
        uint8_t expectedClass;  // 0: no table
    };
    // Holes, text, character runs and paragraph runs must exist. A TID that names nothing is used
    // for the new table, as with 40 and 41; when the TID belongs to another class or is 0xFFFF,
    // the table gets TID 8, the first after 0 to 7. Tab and sub-text runs are optional: 0 and
    // 0xFFFF are kept, and a wrong or missing table becomes 0xFFFF.
    const Case cases[] = {
        {"holes missing: made under their TID", 0, 40, 40, 27},
        {"holes of another class: the next free TID", 0, 7, 8, 27},
        {"holes none", 0, 0xFFFF, 8, 27},
        {"text missing: made under its TID", 4, 41, 41, 13},
        {"text none", 4, 0xFFFF, 8, 13},
        {"character runs of another class", 6, 4, 8, 28},
        {"paragraph runs none", 8, 0xFFFF, 8, 11},
        {"tab runs 0 pass", 10, 0, 0, 0},
        {"tab runs none pass", 10, 0xFFFF, 0xFFFF, 0},
        {"tab runs of another class become none", 10, 6, 0xFFFF, 0},
        {"tab runs missing become none", 10, 42, 0xFFFF, 0},
        {"sub-text runs 0 pass", 16, 0, 0, 0},
        {"sub-text runs none pass", 16, 0xFFFF, 0xFFFF, 0},
        {"sub-text runs of another class become none", 16, 5, 0xFFFF, 0},
    };
    for (const auto& c : cases) {
        auto story = soundStory();
        setU16(story.data(), c.offset, c.value);
        std::vector<MemoryTSReader::Table> tables{storyTable({story})};
        const auto rest = soundTables(0);
        tables.insert(tables.end(), rest.begin(), rest.end());
        Document document(tables);
        const auto repaired = document.record(0, 0);
        const TID tid = u16(repaired.data(), c.offset);
        EXPECT_EQ(tid, c.expected) << c.what;
        if (c.expectedClass) {
            EXPECT_EQ(document.info(tid).tableClass, c.expectedClass) << c.what;
        }
        // The text is one space, and each run table one run covering it.
        const TID text = u16(repaired.data(), 4);
        // The text table is found through the repaired story, because in the text cases its TID
        // differs from the one soundStory writes.
        ASSERT_EQ(document.info(text).count, 1u) << c.what;
        EXPECT_EQ(document.record(text, 0), std::vector<uint8_t>{' '}) << c.what;
        EXPECT_EQ(runLengths(document, u16(repaired.data(), 6)), std::vector<uint16_t>{1}) << c.what;
        EXPECT_EQ(runLengths(document, u16(repaired.data(), 8)), std::vector<uint16_t>{1}) << c.what;
    }
}

// Random stories over random run tables: after the pass, each run table
// named by exactly one story covers that story's text.
TEST(StoryValidator, RunsOfRandomStoriesAddUpToTheirText) {
    // A fixed seed gives the same stories each time, so a failing round can be repeated.
    std::mt19937 random(26);
    const int kRounds = testing_support::testDepth(6, 60);
    for (int round = 0; round < kRounds; ++round) {
        // Table 0 is reserved for the stories, which are added once their tables have TIDs.
        std::vector<MemoryTSReader::Table> tables{storyTable({})};
        const auto addTable = [&](MemoryTSReader::Table table) {
            tables.push_back(std::move(table));
            return static_cast<uint16_t>(tables.size() - 1);
        };
        // Makes zero to five runs of arbitrary u16 length, so their sum may fall short of the
        // text, pass it or match it.
        const auto randomRuns = [&](uint8_t tableClass, uint32_t size) {
            auto table = zeroTable(tableClass, size, random() % 6);
            for (auto& record : table.records) setU16(record.data(), 0, static_cast<uint16_t>(random()));
            return table;
        };
        // Several of these lie around the limits of a u16 run length: 65535 fits one run, 65536
        // needs two, and 131071, one more than twice 65535, needs three.
        const uint32_t kLengths[] = {0, 1, 65535, 65536, 131071, 200000};
        const int stories = 1 + random() % 4;
        for (int s = 0; s < stories; ++s) {
            const uint32_t length = random() % 3 == 0 ? kLengths[random() % 6] : random() % 2000;
            const uint16_t text = addTable(zeroTable(13, 1, length));
            const uint16_t characterRuns = random() % 4 == 0 ? 0xFFFF : addTable(randomRuns(28, 38));
            const uint16_t paragraphRuns = random() % 4 == 0 ? 0xFFFF : addTable(randomRuns(11, 92));
            const uint16_t tabRuns = random() % 2 == 0 ? 0 : addTable(randomRuns(12, 164));
            tables[0].records.push_back(recordWith(kStorySize, {{0, 0xFFFF},
                                                                {4, text},
                                                                {6, characterRuns},
                                                                {8, paragraphRuns},
                                                                {10, tabRuns},
                                                                {16, 0},
                                                                {26, 0xFFFF},
                                                                {28, 0xFFFF}}));
        }
        Document document(tables);
        // Both maps are filled from the repaired stories, since the pass may have made run tables
        // the generator did not. The text length is read after the pass too, so an empty text
        // counts as one space.
        std::map<TID, int> named;
        std::map<TID, uint32_t> textOf;
        for (RIX rix = 0; rix < document.info(0).count; ++rix) {
            const auto story = document.record(0, rix);
            for (const uint32_t at : {6u, 8u, 10u}) {
                const TID runs = u16(story.data(), at);
                ++named[runs];
                textOf[runs] = document.info(u16(story.data(), 4)).count;
            }
        }
        for (const auto& [runs, stories] : named) {
            // A table shared by several stories cannot be expected to add up to each of their
            // texts. For tab runs 0 and 0xFFFF mean no table, and TID 0 is the story table here.
            if (stories != 1 || runs == 0 || runs == 0xFFFF) continue;
            uint64_t total = 0;
            for (const uint16_t length : runLengths(document, runs)) total += length;
            EXPECT_EQ(total, textOf[runs]) << "round " << round << " table " << runs;
        }
    }
}

}  // namespace
