// The validators of the simple classes, their registrations, and random
// records through them and through the table-reference check.
#include "CheckedFields.h"
#include "KeepValidators.h"
#include "NameValidators.h"
#include "PageValidators.h"
#include "RecordFields.h"
#include "RunValidators.h"
#include "TSLinkValidator.h"
#include "TSParaStyleValidator.h"
#include "TSPubValidator.h"
#include "TSRunValidator.h"
#include "TSSegmentValidator.h"
#include "TSStoryValidator.h"
#include "TableReferenceCheck.h"
#include "ValidatorTesting.h"
#include "support/TestDepth.h"
#include "tsrecovery/TSValidatorRegistry.h"
#include "tsrecovery/TableClassTraits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <typeinfo>

namespace {

using record_fields::u16;
using validator_testing::Document;
using validator_testing::kPublicationSize;
using validator_testing::MemoryTSReader;
using validator_testing::recordWith;
using validator_testing::zeroTable;

// Compares the whole map, so a missing registration, a wrong validator type and an extra class all
// fail.
TEST(Registry, HoldsTheValidatorOfEachRegisteredClass) {
    const std::map<int, std::string> expected = {
        {16, typeid(TSLinkValidator).name()},       {18, typeid(TSTSRKValidator).name()},
        {19, typeid(TSFaceNameValidator).name()},   {21, typeid(TSColorValidator).name()},
        {32, typeid(TSCrossRefValidator).name()},   {33, typeid(TSPageRefValidator).name()},
        {49, typeid(TSLayerValidator).name()},      {50, typeid(TSDefaultValidator).name()},
        {24, typeid(TSPubValidator).name()},        {11, typeid(TSPFMTValidator).name()},
        {12, typeid(TSTFMTValidator).name()},       {28, typeid(TSCFMTValidator).name()},
        {26, typeid(TSStoryValidator).name()},      {5, typeid(TSPageValidator).name()},
        {47, typeid(TSMasterPageValidator).name()}, {25, typeid(TSSegmentValidator).name()},
        {20, typeid(TSParaStyleValidator).name()},
    };
    std::map<int, std::string> registered;
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
    // Classes without a validator yield null and stay out of the map.
    for (int tableClass = 0; tableClass < 256; ++tableClass)
        if (auto validator = TSValidatorRegistry::instance().create(static_cast<uint8_t>(tableClass)))
            registered[tableClass] = typeid(*validator).name();
    EXPECT_EQ(registered, expected);
}

// Puts each name at offset 0 of its own zero-filled record, cut to the record size. The zeros
// behind a shorter name serve as its terminator.
MemoryTSReader::Table namedTable(uint8_t tableClass, uint32_t size, std::vector<std::string> names) {
    MemoryTSReader::Table table{tableClass, size, {}, {}};
    for (const auto& name : names) {
        std::vector<uint8_t> record(size);
        std::memcpy(record.data(), name.data(), std::min<size_t>(name.size(), size));
        table.records.push_back(record);
    }
    return table;
}

// Reads through the recovery reader, so a renamed record shows its new name. The marker text keeps
// a failed read apart from an empty name.
std::string nameAt(Document& document, TID tid, RIX rix) {
    const auto record = document.record(tid, rix);
    return record.empty() ? "<unread>" : std::string(reinterpret_cast<const char*>(record.data()));
}

TEST(NameValidators, ThePassRenamesDuplicatesPerClassAcrossTables) {
    const std::string face63(63, 'F');
    Document document({
        namedTable(21, 210, {"Black", "Red", "Paper", "Blue", "Red"}),
        namedTable(21, 210, {"Red"}),  // a second colour table shares the names
        namedTable(49, 46, {"Red", "Layer", "Layer"}),
        namedTable(19, 94, {face63, face63, ""}),
    });
    const std::vector<std::string> colours = {nameAt(document, 0, 0), nameAt(document, 0, 1),
                                              nameAt(document, 0, 2), nameAt(document, 0, 3),
                                              nameAt(document, 0, 4), nameAt(document, 1, 0)};
    // The suffix is the record's own index, not a running counter: the second Red of table 0 is
    // record 4, and the Red of table 1 is record 0. Class 49 keeps its Red because names are
    // shared only within a class.
    EXPECT_EQ(colours, (std::vector<std::string>{"Black", "Red", "Paper", "Blue", "Red4", "Red0"}));
    EXPECT_EQ(nameAt(document, 2, 0), "Red");
    EXPECT_EQ(nameAt(document, 2, 2), "Layer2");
    // 63 letters and a terminator fill the 64-byte field, so the single digit of index 1 costs the
    // last letter. The empty name below has nothing to cut and becomes the bare index.
    EXPECT_EQ(nameAt(document, 3, 1), face63.substr(0, 62) + "1");
    EXPECT_EQ(nameAt(document, 3, 2), "2");
    // Only renamed records are patched.
    const auto& patches = document.reader().store().patches();
    EXPECT_EQ(patches.at(0).size(), 1u);
    EXPECT_EQ(patches.at(1).size(), 1u);
    EXPECT_EQ(patches.at(3).size(), 2u);
}

// The changed flag covers more than the link's bytes: an empty or missing graphic keeps its number
// in the link and still reports a change, while a missing text block reports none.
TEST(LinkValidator, ChecksOnlyTheTablesALinkNames) {
    struct Case {
        const char* what;
        uint16_t text;      // u16 at 316
        uint16_t graphics;  // u16 at 312
        uint16_t expectedText;
        uint16_t expectedGraphics;
        bool changed;
    };
    // Table 0 is the link table, 1 a text block, 2 a graphic, 3 an empty graphic.
    const Case cases[] = {
        {"neither", 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, false},
        {"both readable", 1, 2, 1, 2, false},
        {"an empty graphic", 0xFFFF, 3, 0xFFFF, 3, true},
        {"a text block naming a graphic", 2, 0xFFFF, 0xFFFF, 0xFFFF, true},
        {"a missing text block", 9, 0xFFFF, 9, 0xFFFF, false},
        {"a missing graphic", 0xFFFF, 9, 0xFFFF, 9, true},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh document, so what a check does through one reader cannot reach
        // the next case. Table 0 needs no records, since the link is handed to the validator
        // directly.
        Document document(
            {zeroTable(16, 332, 0), zeroTable(36, 1, 4), zeroTable(14, 1, 4), zeroTable(29, 1, 0)});
        auto link = recordWith(332, {{316, c.text}, {312, c.graphics}});
        const auto before = link;
        TSLinkValidator validator;
        bool changed = false;
        EXPECT_EQ(validator.ValidateRecord(0, 0, link.data(), changed), 0) << c.what;
        // A table of links too short for the fields is not touched.
        auto shortLink = link;
        bool shortChanged = false;
        // Table 3 has one-byte records, so the fields at 312 and 316 lie outside them and the
        // validator must leave link and flag alone.
        EXPECT_EQ(validator.ValidateRecord(3, 0, shortLink.data(), shortChanged), 0) << c.what;
        EXPECT_FALSE(shortChanged) << c.what;
        EXPECT_EQ(changed, c.changed) << c.what;
        EXPECT_EQ(u16(link.data(), 316), c.expectedText) << c.what;
        EXPECT_EQ(u16(link.data(), 312), c.expectedGraphics) << c.what;
        // With no table named, the whole record is compared, which also covers the bytes outside
        // the two fields.
        if (c.text == 0xFFFF && c.graphics == 0xFFFF) {
            EXPECT_EQ(link, before) << c.what;
        }
    }
}

TEST(KeepValidators, KeepEveryRecordAndOnlyTheDefaultLeavesTheFlag) {
    std::vector<uint8_t> record(64, 0x5A);
    const auto before = record;
    for (const uint8_t tableClass : {18, 32, 33, 50}) {
        auto validator = TSValidatorRegistry::instance().create(tableClass);
        ASSERT_TRUE(validator);
        // Starts as true so that a validator writing false can be told from one that does not
        // write the flag at all, as class 50 does.
        bool changed = true;
        EXPECT_EQ(validator->ValidateRecord(0, 0, record.data(), changed), 0);
        EXPECT_EQ(changed, tableClass == 50) << int{tableClass};
        EXPECT_EQ(record, before);
        EXPECT_FALSE(validator->StopAfterRecord(0, 0));
    }
}

// A run validator as the run classes make one: its table at the story's u16 at 8.
class ParagraphRuns : public TSRunValidator {
public:
    int ValidateRecord(TID, RIX, uint8_t*, bool&) override { return 0; }
    TID RunTableOf(const uint8_t* story) override { return u16(story, 8); }
    // Returned by reference, so the test looks at the base's own maps and not at copies.
    auto& expected() { return expectedLengths_; }
    auto& covered() { return coveredLengths_; }
};

TEST(RunValidator, AnswersTheRunLengthAndTheRunTableAndStartsWithEmptyMaps) {
    ParagraphRuns runs;
    auto run = recordWith(92, {{0, 0x1234}});
    TSRunValidator& base = runs;
    // The base's default answer is the start of the run record, which puts the run length at
    // offset 0.
    EXPECT_EQ(base.RunLengthOf(run.data()), run.data());
    EXPECT_EQ(u16(base.RunLengthOf(run.data()), 0), 0x1234);
    // Neighbouring fields hold different values, so reading offset 6 or 10 instead of 8 would give
    // 3 or 5 and fail.
    const auto story = recordWith(40, {{6, 3}, {8, 4}, {10, 5}});
    EXPECT_EQ(base.RunTableOf(story.data()), 4);
    EXPECT_TRUE(runs.expected().empty());
    EXPECT_TRUE(runs.covered().empty());
}

// A document of random tables: missing, of the wrong class, empty or holding
// random records, under the TIDs the random fields name.
std::vector<MemoryTSReader::Table> randomTables(std::mt19937& random) {
    static const uint8_t kClasses[] = {5,  14, 15, 16, 17, 19, 20, 21, 25, 26,
                                       29, 31, 32, 36, 40, 46, 47, 49, 53};
    // Table 0 is always a publication table with one record; up to 11 random tables follow it.
    std::vector<MemoryTSReader::Table> tables{zeroTable(24, kPublicationSize, 1)};
    const int count = random() % 12;
    for (int i = 0; i < count; ++i) {
        const uint8_t tableClass = kClasses[random() % std::size(kClasses)];
        uint32_t size = table_class_traits(tableClass).defaultRecordSize;
        // One table in eight, and any whose class has no default size, gets 1 to 300 bytes per
        // record, so the checks also meet records too short for their class.
        if (size == 0 || random() % 8 == 0) size = 1 + random() % 300;
        auto table = zeroTable(tableClass, size, random() % 5);
        for (auto& record : table.records)
            for (auto& byte : record) byte = static_cast<uint8_t>(random());
        tables.push_back(std::move(table));
    }
    return tables;
}

// A field value that names a table of the document, no table, or one past it.
uint16_t randomTID(std::mt19937& random, size_t tables) {
    // Half of the draws stay near the real tables. With 5 tables they run from 0 to 6, where 5 and
    // 6 name no table; a plain random u16 would hardly ever hit an existing one.
    switch (random() % 4) {
    case 0:
        return 0xFFFF;
    case 1:
        return static_cast<uint16_t>(random());
    default:
        return static_cast<uint16_t>(random() % (tables + 2));
    }
}

// Every checked field names a table of an expected class, or no table where
// the repair may leave it so.
void expectSound(Document& document, const uint8_t* record, const CheckedField& field,
                 const std::string& what) {
    const TID tid = u16(record, field.offset);
    const uint8_t tableClass = document.info(tid).tableClass;
    // No table is an acceptable end only for fields whose first expected class is 31, 32, 36 or
    // 17. For any other field the check must have found a table to name.
    if (tid == 0xFFFF) {
        const uint8_t expected = field.classes[0];
        EXPECT_TRUE(expected == 31 || expected == 32 || expected == 36 || expected == 17) << what;
        return;
    }
    EXPECT_TRUE(accepts(field, tableClass)) << what << " tid " << tid << " class " << int{tableClass};
}

TEST(RandomRecords, PublicationFieldsEndSoundAndStaySoOnASecondCheck) {
    // The output of mt19937 is fixed by the standard and is reduced with % instead of a library's
    // distributions, so the round number in a failure message leads back to the same input on
    // every platform.
    std::mt19937 random(22);
    int repaired = 0;
    const int kRounds = testing_support::testDepth(150, 1500);
    for (int round = 0; round < kRounds; ++round) {
        const auto tables = randomTables(random);
        Document document(tables);
        std::vector<uint8_t> publication(kPublicationSize);
        for (auto& byte : publication) byte = static_cast<uint8_t>(random());
        for (const CheckedField& field : checked_fields()) {
            if (field.recordClass != 24) continue;
            // Overwrites the random bytes at the checked fields, which would otherwise name
            // missing tables almost every time.
            record_fields::setU16(publication.data(), field.offset, randomTID(random, tables.size()));
        }
        // All fields are repaired before the first one is judged, so a repair that spoils an
        // earlier field shows up in the loop below.
        for (const CheckedField& field : checked_fields())
            if (field.recordClass == 24 &&
                check_table_reference(document.reader(), publication.data(), field))
                ++repaired;
        const auto repairedBytes = publication;
        for (const CheckedField& field : checked_fields()) {
            if (field.recordClass != 24) continue;
            const std::string what =
                "round " + std::to_string(round) + " field " + std::to_string(field.offset);
            expectSound(document, publication.data(), field, what);
            const TID tid = u16(publication.data(), field.offset);
            const TableInfo info = document.info(tid);
            // Fill rules leave tables of the default record size full enough.
            if (tid != 0xFFFF && field.fill != FillRule::ChangeOnly && field.fill != FillRule::EmptyRecords &&
                info.recordSize == table_class_traits(field.classes[0]).defaultRecordSize) {
                EXPECT_GE(info.count, fill_threshold(field.fill)) << what;
            }
            // Runs the check again on repaired data; the comparison after the loop demands that it
            // leaves the publication's bytes as they are.
            check_table_reference(document.reader(), publication.data(), field);
        }
        EXPECT_EQ(publication, repairedBytes) << "round " << round;
    }
    // Guards against a run in which no input needed repair and the expectations above proved
    // nothing.
    EXPECT_GT(repaired, 0);
}

TEST(RandomRecords, EachValidatorLeavesSoundRecordsThatAFreshOneKeeps) {
    std::mt19937 random(2274);
    const std::pair<uint8_t, uint32_t> kinds[] = {{16, 332}, {18, 294}, {19, 94}, {21, 210},
                                                  {32, 14},  {33, 28},  {49, 46}, {50, 64}};
    int changes = 0;
    const int kRounds = testing_support::testDepth(200, 2000);
    for (int round = 0; round < kRounds; ++round) {
        // Rounds take the eight kinds in turn, so 200 rounds give each kind 25 random records.
        const auto [tableClass, size] = kinds[round % std::size(kinds)];
        const auto tables = randomTables(random);
        Document document(tables);
        std::vector<uint8_t> record(size);
        for (auto& byte : record) byte = static_cast<uint8_t>(random());
        if (tableClass == 16) {
            record_fields::setU16(record.data(), 316, randomTID(random, tables.size()));
            record_fields::setU16(record.data(), 312, randomTID(random, tables.size()));
        }
        const RIX rix = random() % 1000;
        bool changed = false;
        auto validator = TSValidatorRegistry::instance().create(tableClass);
        // TID 0 is the publication table with 2474-byte records, long enough for the link fields,
        // so the link validator does not skip the record as too short.
        ASSERT_EQ(validator->ValidateRecord(0, rix, record.data(), changed), 0);
        changes += changed;
        const std::string what = "round " + std::to_string(round) + " class " + std::to_string(tableClass);
        if (tableClass == 19 || tableClass == 21 || tableClass == 49) {
            // The name field is 64 bytes in class 19 and 32 in classes 21 and 49; its last byte
            // must be the terminator.
            const uint32_t length = tableClass == 19 ? 64 : 32;
            EXPECT_NE(record[0], 0) << what;
            EXPECT_EQ(record[length - 1], 0) << what;
        }
        if (tableClass == 16)
            for (const uint16_t offset : {316, 312}) {
                const TID tid = u16(record.data(), offset);
                // Either link field may end up naming no table, so only a named table is checked
                // for its class.
                if (tid != 0xFFFF) expectSound(document, record.data(), checked_field(16, offset), what);
            }
        const auto repaired = record;
        bool again = false;
        // A fresh validator has seen no names. The first one already holds the repaired name and
        // would take it for a duplicate and append the index once more.
        TSValidatorRegistry::instance().create(tableClass)->ValidateRecord(0, rix, record.data(), again);
        EXPECT_EQ(record, repaired) << what;
    }
    EXPECT_GT(changes, 0);
}

}  // namespace
