// The run-length rule of the run validators and the tab-run checks, on run
// tables the tests hand the validators record by record as the pass does.
#include "RunValidators.h"

#include "RecordFields.h"
#include "ValidatorTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace record_fields;
using validator_testing::Document;
using validator_testing::MemoryTSReader;
using validator_testing::recordWith;
using validator_testing::zeroTable;

// A class no validator repairs, so the pass leaves the runs as the case gives them.
constexpr uint8_t kPlainClass = 53;
// The class a story's text table must have for its length to count.
constexpr uint8_t kTextClass = 13;

// Puts each length at 0 of an otherwise zero record, one record per run in the order given.
MemoryTSReader::Table runTable(uint32_t size, const std::vector<uint16_t>& lengths) {
    MemoryTSReader::Table table{kPlainClass, size, {}, {}};
    for (const uint16_t length : lengths) table.records.push_back(recordWith(size, {{0, length}}));
    return table;
}

// The two vectors go in step, with one entry for each record validated. They are shorter than the
// table when the validator stops it early.
struct Validated {
    std::vector<uint16_t> lengths;  // of the runs kept
    std::vector<bool> changed;
};

// Validates the run table at TID 0 record by record, cutting it where the
// validator stops it.
Validated validateRuns(TSRunValidator& validator, Document& document) {
    Validated result;
    // The count is taken once, since this loop removes no records: a cut shows as leaving the
    // loop.
    const uint32_t count = document.info(0).count;
    for (RIX rix = 0; rix < count; ++rix) {
        // Works on a copy and does not write it back; the repaired length goes to the result.
        auto record = document.record(0, rix);
        bool changed = false;
        EXPECT_EQ(validator.ValidateRecord(0, rix, record.data(), changed), 0);
        result.lengths.push_back(u16(record.data(), 0));
        result.changed.push_back(changed);
        // Asks whether to stop only while another run follows. For a text of 10 and runs 10, 1, 1
        // the answer is yes after the first, so one length is recorded.
        if (rix + 1 < count && validator.StopAfterRecord(0, rix)) break;
    }
    return result;
}

// One run table with its stories. `expected` and `changed` list the runs kept, so they may be
// shorter than `runs`.
struct RunCase {
    const char* what;
    std::vector<uint32_t> stories;  // text lengths of the stories naming the run table
    std::vector<uint16_t> runs;
    std::vector<uint16_t> expected;
    std::vector<bool> changed;
};

TEST(RunLength, RunsCoverTheirStoriesTextExactly) {
    // With 70000 characters, two empty runs become 65535 and 4465. Of three runs of 100, the first
    // stays because two follow, as many as the text needs; the second has one after it and takes
    // 65535, leaving 70000 - 100 - 65535 = 4365 for the last.
    const RunCase cases[] = {
        {"runs that cover the text", {10}, {4, 6}, {4, 6}, {false, false}},
        {"a run passing the text is shortened and the table cut after it",
         {10},
         {4, 9, 3},
         {4, 6},
         {false, true}},
        {"a run completing the text cuts the table", {10}, {10, 1, 1}, {10}, {false}},
        {"an empty text: the first run is emptied and ends the table", {0}, {5, 5}, {0}, {true}},
        {"the last run takes the rest", {10}, {4, 2}, {4, 6}, {false, true}},
        {"70000 characters over two empty runs", {70000}, {0, 0}, {65535, 4465}, {true, true}},
        {"too few runs left take the longest they can",
         {70000},
         {100, 100, 100},
         {100, 65535, 4365},
         {false, true, true}},
        {"enough runs left: a short run is kept",
         {70000},
         {100, 100, 100, 100},
         {100, 100, 65535, 4265},
         {false, false, true, true}},
        {"two stories add up", {3, 4}, {3, 4, 2}, {3, 4}, {false, false}},
        {"a table no story names is left", {}, {7, 7}, {7, 7}, {false, false}},
    };
    for (const auto& c : cases) {
        // The order fixes the TIDs: the run table is 0, the text tables start at 1, and face names
        // and colours come last. Two stories give texts 1 and 2, face names 3 and colours 4.
        std::vector<MemoryTSReader::Table> tables{runTable(38, c.runs)};
        // A text table has one-byte records, so its record count is the length of the text.
        for (const uint32_t length : c.stories) tables.push_back(zeroTable(kTextClass, 1, length));
        // Face names and colours for the character format's indices.
        const auto faceNames = static_cast<uint16_t>(tables.size());
        tables.push_back(zeroTable(19, 94, 1));
        tables.push_back(zeroTable(21, 210, 4));
        Document document(tables);
        const auto publication = recordWith(validator_testing::kPublicationSize,
                                            {{8, faceNames}, {16, static_cast<uint16_t>(faceNames + 1)}});
        // The character-format check finds the face-name and colour tables through the u16s at 8
        // and 16 of this copy. Without it their counts would be 0 and the indices would be
        // replaced, which would show up in `changed`.
        document.context().setPublication(publication.data(), validator_testing::kPublicationSize);
        TSCFMTValidator validator;
        // The stories come before the runs, because the validator has to know the total text
        // length before it can judge the first run. Two texts of 3 and 4 make a total of 7.
        for (size_t story = 0; story < c.stories.size(); ++story) {
            // The story's text at 4, its character runs at 6.
            const auto record = recordWith(40, {{4, static_cast<uint16_t>(1 + story)}, {6, 0}});
            validator.ParentRecordValidated(26, 9, static_cast<RIX>(story), record.data(), false);
        }
        // A sound character format, so only the run length may change.
        for (RIX rix = 0; rix < c.runs.size(); ++rix) {
            auto record = document.record(0, rix);
            // Colour index 3 is the last of the four colours.
            setU16(record.data(), 8, 3);
            setU16(record.data(), 4, 120);
            // 0xFFFF is automatic leading, which the check keeps.
            setU16(record.data(), 6, 0xFFFF);
            setU16(record.data(), 12, 100);
            setU16(record.data(), 18, 700);
            setU16(record.data(), 20, 583);
            setU16(record.data(), 28, 100);
            // Stored in the document because validateRuns reads each record from there again.
            ASSERT_EQ(document.reader().ReplaceRecord(0, rix, 38, record.data()), kReaderOK);
        }
        const Validated result = validateRuns(validator, document);
        EXPECT_EQ(result.lengths, c.expected) << c.what;
        EXPECT_EQ(result.changed, c.changed) << c.what;
    }
}

// Shows which parent records add to the text length: those of class 26 whose text TID names a
// table of the text class.
TEST(RunLength, OnlyStoriesWithATextTableCount) {
    // TID 1 is a text of five characters, TID 2 has as many records but another class, and TID 7,
    // used below, does not exist.
    Document document({runTable(92, {5}), zeroTable(kTextClass, 1, 5), zeroTable(kPlainClass, 1, 5)});
    TSPFMTValidator validator;
    // Not a story; a story whose text is not a text table; one whose text cannot be described.
    validator.ParentRecordValidated(25, 9, 0, recordWith(40, {{4, 1}, {8, 0}}).data(), false);
    // Each of these stories names run table 0 correctly at 8, so its text table is the sole reason
    // it is passed over.
    validator.ParentRecordValidated(26, 9, 0, recordWith(40, {{4, 2}, {8, 0}}).data(), false);
    validator.ParentRecordValidated(26, 9, 0, recordWith(40, {{4, 7}, {8, 0}}).data(), false);
    auto run = recordWith(92, {{0, 9}});
    // None of the three parents counted, so no story claims the run table and it is not cut.
    EXPECT_FALSE(validator.StopAfterRecord(0, 0));
    // The paragraph runs are the story's u16 at 8.
    validator.ParentRecordValidated(26, 9, 0, recordWith(40, {{4, 1}, {6, 3}, {8, 0}}).data(), false);
    // The run of 9 passes the text of 5 and is shortened to it. That completes the text, so the
    // validator now stops the table.
    bool changed = false;
    validator.ValidateRecord(0, 0, run.data(), changed);
    EXPECT_EQ(u16(run.data(), 0), 5);
    EXPECT_TRUE(validator.StopAfterRecord(0, 0));
}

// Looks at the tab count at 3 and the leaders from 7 on, four bytes apart, on both sides of the
// limits of 40 tabs and leader 32.
TEST(TabRuns, TabCountsAndLeaders) {
    struct Case {
        const char* what;
        uint8_t count;
        std::vector<std::pair<uint32_t, uint8_t>> leaders;  // tab index, leader byte
        uint8_t expectedCount;
        std::vector<uint8_t> expectedLeaders;
    };
    // In the first case tab 38 is the last of 39, so its leader 32 is cleared while 31 stays. From
    // 40 tabs on the count becomes 0 first, which is why leader 32 remains in the second case.
    const Case cases[] = {
        {"39 tabs are kept", 39, {{0, 31}, {38, 32}}, 39, {31, 0}},
        {"40 tabs are none", 40, {{0, 32}}, 0, {32}},
        {"255 tabs are none", 255, {{0, 255}}, 0, {255}},
        {"a leader past the count is left", 2, {{0, 32}, {1, 31}, {2, 200}}, 2, {0, 31, 200}},
        {"no tabs", 0, {{0, 99}}, 0, {99}},
    };
    for (const auto& c : cases) {
        // The validator takes the record size from this table, not from the buffer passed to it,
        // so the table must declare 164 for the tabs to be checked.
        Document document({runTable(164, {1})});
        auto run = recordWith(164, {{0, 1}});
        setU8(run.data(), 3, c.count);
        for (const auto& [tab, leader] : c.leaders) setU8(run.data(), 7 + 4 * tab, leader);
        bool changed = false;
        TSTFMTValidator validator;
        EXPECT_EQ(validator.ValidateRecord(0, 0, run.data(), changed), 0);
        EXPECT_EQ(u8(run.data(), 3), c.expectedCount) << c.what;
        std::vector<uint8_t> leaders;
        for (const auto& [tab, leader] : c.leaders) leaders.push_back(u8(run.data(), 7 + 4 * tab));
        EXPECT_EQ(leaders, c.expectedLeaders) << c.what;
        // No story names the table, so the run length of 1 is left and a difference can come only
        // from the tab checks.
        EXPECT_EQ(
            changed, run !=
                         [&] {
                             // The input is built again from the case, since `run` was repaired in
                             // place.
                             auto given = recordWith(164, {{0, 1}});
                             setU8(given.data(), 3, c.count);
                             for (const auto& [tab, leader] : c.leaders)
                                 setU8(given.data(), 7 + 4 * tab, leader);
                             return given;
                         }())
            << c.what;
    }
}

// Gives the three fields different TIDs, so a validator reading a neighbour's offset would return
// the wrong number.
TEST(RunValidators, EachNamesItsRunTableInTheStory) {
    const auto story = recordWith(40, {{6, 3}, {8, 4}, {10, 5}});
    EXPECT_EQ(TSCFMTValidator().RunTableOf(story.data()), 3);
    EXPECT_EQ(TSPFMTValidator().RunTableOf(story.data()), 4);
    EXPECT_EQ(TSTFMTValidator().RunTableOf(story.data()), 5);
}

}  // namespace
