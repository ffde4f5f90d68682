// The table-reference check: its repairs, its fill rules and the default
// records they add, on records the tests hand in.
#include "TableReferenceCheck.h"

#include "CheckedFields.h"
#include "DefaultRecords.h"
#include "RecordFields.h"
#include "ValidatorTesting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using record_fields::u16;
using validator_testing::Document;
using validator_testing::kPublicationSize;
using validator_testing::MemoryTSReader;
using validator_testing::recordWith;
using validator_testing::zeroTable;

// TID 0 holds a table no validator repairs (a publication table would be
// repaired by the pass and add tables of its own), so the tables of the cases
// start at TID 1 and the document is as the case gives it.
MemoryTSReader::Table publicationTable() { return zeroTable(13, kPublicationSize, 1); }

// One field checked in one small document. The field holds `value` before the check and `expected`
// after it; `changed` is stated separately because a check can report a change and leave the field
// alone, as with the master pages at TID 30.
struct RepairCase {
    const char* what;
    std::vector<MemoryTSReader::Table> tables;  // after the publication
    // Together with `offset` this picks the checked_field entry, and with it the repair strategy
    // under test.
    uint8_t recordClass;
    uint16_t offset;
    uint16_t value;
    uint16_t expected;
    bool changed;
    uint8_t expectedClass;  // of the table the field names at the end, 0 for none
};

// Covers the three repair strategies with tables that are missing, absent (0xFFFF), of a wrong
// class or already right. For example, a colour field naming the layer table at TID 1 is cleared
// and then takes TID 2: in the first case because the search finds the colour table there, in the
// second because 2 is the next free TID after the publication at 0 and the layers at 1.
TEST(TableReference, RepairsFindMakeOrKeepTheTable) {
    // Whether a missing TID is kept depends on the reader: 9 is accepted for a new table, so the
    // field stays and no change is reported, while 0x9000 is refused and the field takes 1, the
    // next free TID. A field of 0xFFFF is left alone for classes 31, 32, 36 and 17, but a graphics
    // field of 0xFFFF gets a new table.
    const RepairCase cases[] = {
        {"colours naming layers, with a colour table",
         {zeroTable(49, 46, 1), zeroTable(21, 210, 4)},
         24,
         16,
         1,
         2,
         true,
         21},
        {"colours naming layers, without one", {zeroTable(49, 46, 1)}, 24, 16, 1, 2, true, 21},
        {"cross references missing, one exists", {zeroTable(32, 14, 1)}, 24, 34, 9, 1, true, 32},
        {"cross references missing, none exists", {zeroTable(21, 210, 4)}, 24, 34, 9, 9, false, 32},
        {"cross references absent", {zeroTable(32, 14, 1)}, 24, 34, 0xFFFF, 0xFFFF, false, 0},
        {"index topics absent", {zeroTable(31, 62, 1)}, 24, 32, 0xFFFF, 0xFFFF, false, 0},
        {"cross references naming colours", {zeroTable(21, 210, 4)}, 24, 34, 1, 0xFFFF, true, 0},
        {"a missing table where no synthetic one may go", {}, 24, 6, 0x9000, 1, true, 26},
        {"master pages missing: a change though kept", {}, 24, 4, 30, 30, true, 47},
        {"master pages, one", {zeroTable(47, 508, 1)}, 24, 4, 1, 1, true, 47},
        {"master pages, two", {zeroTable(47, 508, 2)}, 24, 4, 1, 1, false, 47},
        {"drawing objects missing: reused", {}, 24, 12, 5, 5, false, 25},
        {"drawing objects naming holes: made anew", {zeroTable(27, 24, 1)}, 24, 12, 1, 2, true, 25},
        {"a text block absent", {}, 16, 316, 0xFFFF, 0xFFFF, false, 0},
        {"a text block missing", {}, 16, 316, 4, 4, false, 36},
        {"transformations absent", {}, 25, 26, 0xFFFF, 0xFFFF, false, 0},
        {"graphics of class 29 with bytes", {zeroTable(29, 1, 5)}, 16, 312, 1, 1, false, 29},
        {"graphics of class 15, empty", {zeroTable(15, 1, 0)}, 16, 312, 1, 1, true, 15},
        {"graphics missing", {}, 16, 312, 3, 3, true, 14},
        {"graphics naming colours", {zeroTable(21, 210, 4)}, 16, 312, 1, 2, true, 14},
        {"graphics absent", {}, 25, 48, 0xFFFF, 1, true, 14},
    };
    for (const auto& c : cases) {
        // Each case builds its own document, since a repair adds tables and would shift the free
        // TIDs the next case expects.
        std::vector<MemoryTSReader::Table> tables{publicationTable()};
        tables.insert(tables.end(), c.tables.begin(), c.tables.end());
        Document document(tables);
        // The fields tested in classes 16 and 25 start at offset 316 at the latest, so 400 bytes
        // hold them; class 24 needs the full publication size.
        const uint32_t size = c.recordClass == 24 ? kPublicationSize : 400;
        auto record = recordWith(size, {{c.offset, c.value}});
        EXPECT_EQ(
            check_table_reference(document.reader(), record.data(), checked_field(c.recordClass, c.offset)),
            c.changed)
            << c.what;
        const TID tid = u16(record.data(), c.offset);
        EXPECT_EQ(tid, c.expected) << c.what;
        // Checking the class as well shows that a kept or newly set TID really names a table of
        // the right kind. For a field left at 0xFFFF the expected class is 0.
        EXPECT_EQ(document.info(tid).tableClass, c.expectedClass) << c.what;
    }
}

// Follows one repair through both halves: the field moves to another table, and that table is then
// filled. With two colours present, the nested check sees 2 records against a threshold of 4 and
// adds two; with no colour table, a new one is made and given all four.
TEST(TableReference, AColourFieldNamingLayersTakesTheColourTableAndFillsIt) {
    struct Case {
        const char* what;
        std::vector<MemoryTSReader::Table> tables;
        // Both cases expect TID 2, once as the table found and once as the next free TID.
        uint16_t expected;
    };
    const Case cases[] = {
        {"a colour table of two records", {zeroTable(49, 46, 1), zeroTable(21, 210, 2)}, 2},
        {"no colour table", {zeroTable(49, 46, 1)}, 2},
    };
    for (const auto& [what, tables, expected] : cases) {
        std::vector<MemoryTSReader::Table> all{publicationTable()};
        all.insert(all.end(), tables.begin(), tables.end());
        Document document(all);
        // The field at offset 16 should name colours but starts at 1, the layer table.
        auto publication = recordWith(kPublicationSize, {{16, 1}});
        EXPECT_TRUE(check_table_reference(document.reader(), publication.data(), checked_field(24, 16)))
            << what;
        // The TID and the count are asserted, not just expected, because the loop below reads
        // records 0 to 3 of that table.
        ASSERT_EQ(u16(publication.data(), 16), expected) << what;
        ASSERT_EQ(document.info(expected).count, 4u) << what;
        // The four default colours lie end to end, 210 bytes each, so colour 3 starts at byte 630.
        const auto colours = default_colours(0);
        // Two tables in the case mean a colour table was given. Its records 0 and 1 are its own,
        // so the comparison starts at 2; a table made by the repair is compared from 0.
        const RIX first = tables.size() == 2 ? 2 : 0;
        for (RIX rix = first; rix < 4; ++rix)
            EXPECT_EQ(document.record(expected, rix),
                      std::vector<uint8_t>(colours.begin() + rix * 210, colours.begin() + (rix + 1) * 210))
                << what << " colour " << rix;
        // The layer table is left alone.
        EXPECT_EQ(document.info(1).count, 1u) << what;
    }
}

// Tests each rule on both sides of its threshold, where an off-by-one would show. The table
// already has the right class, so only its record count decides what happens.
TEST(FillRules, EachRuleActsBelowItsThresholdAndNotAtIt) {
    struct Case {
        const char* what;
        uint16_t offset;  // of the publication
        MemoryTSReader::Table table;
        // Kept apart from `countAfter` because a rule may report a change without adding records:
        // one master page stays one, and seven class-46 records stay seven, yet both are reported.
        bool changed;
        uint32_t countAfter;
    };
    // The thresholds are 1 for pages, face names and layers, 2 for master pages, 4 for colours and
    // 8 for class 46. Stories have no rule, so an empty story table passes unchanged.
    const Case cases[] = {
        {"no page", 2, zeroTable(5, 472, 0), true, 1},
        {"one page", 2, zeroTable(5, 472, 1), false, 1},
        {"one master page", 4, zeroTable(47, 508, 1), true, 1},
        {"two master pages", 4, zeroTable(47, 508, 2), false, 2},
        {"no face name", 8, zeroTable(19, 94, 0), true, 1},
        {"one face name", 8, zeroTable(19, 94, 1), false, 1},
        {"three colours", 16, zeroTable(21, 210, 3), true, 4},
        {"four colours", 16, zeroTable(21, 210, 4), false, 4},
        {"no class-46 record", 20, zeroTable(46, 1, 0), true, 8},
        {"seven class-46 records", 20, zeroTable(46, 1, 7), true, 7},
        {"eight class-46 records", 20, zeroTable(46, 1, 8), false, 8},
        {"no layer", 2444, zeroTable(49, 46, 0), true, 1},
        {"one layer", 2444, zeroTable(49, 46, 1), false, 1},
        {"no stories: no rule", 6, zeroTable(26, 40, 0), false, 0},
    };
    for (const auto& [what, offset, table, changed, countAfter] : cases) {
        Document document({publicationTable(), table});
        auto publication = recordWith(kPublicationSize, {{offset, 1}});
        EXPECT_EQ(check_table_reference(document.reader(), publication.data(), checked_field(24, offset)),
                  changed)
            << what;
        // A short table is filled where it stands, so the field must still name TID 1.
        EXPECT_EQ(u16(publication.data(), offset), 1) << what;
        EXPECT_EQ(document.info(1).count, countAfter) << what;
    }
}

// Reads back what the fill wrote, which the count of 8 in the test above does not show.
TEST(FillRules, AnEmptyByteStreamTableTakesEightZeroBytes) {
    Document document({publicationTable(), zeroTable(46, 1, 0)});
    auto publication = recordWith(kPublicationSize, {{20, 1}});
    ASSERT_TRUE(check_table_reference(document.reader(), publication.data(), checked_field(24, 20)));
    // The buffer is twice as long as the range read and starts as 0xCC, so the zeros must come
    // from the table and a read past eight bytes would overwrite the second half.
    std::vector<uint8_t> bytes(16, 0xCC);
    ASSERT_EQ(document.reader().ReadRange(1, 0, 8, bytes.data()), kReaderOK);
    EXPECT_EQ(bytes,
              (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC}));
    // The record size must stay 1: the fill adds eight records of one byte, not one record of
    // eight.
    EXPECT_EQ(document.info(1).recordSize, 1u);
}

// A default page names a drawing-object table of its own, so filling the page table has to create
// a second table and store its TID in the new page.
TEST(FillRules, TheDefaultPageGetsANewDrawingObjectTable) {
    // The publication, page and colour tables take TIDs 0, 1 and 2, which leaves 3 as the next
    // free one for the drawing objects.
    Document document({publicationTable(), zeroTable(5, 472, 0), zeroTable(21, 210, 4)});
    auto publication = recordWith(kPublicationSize, {{2, 1}});
    ASSERT_TRUE(check_table_reference(document.reader(), publication.data(), checked_field(24, 2)));
    const auto page = document.record(1, 0);
    // Asserted first, because the field at offset 2 can be read only if the page has its bytes.
    ASSERT_EQ(page.size(), 472u);
    EXPECT_EQ(u16(page.data(), 2), 3);
    EXPECT_EQ(document.info(3).tableClass, 25);
    // The new page must also be reachable by RID: looking up RID 1 in table 1 has to succeed,
    // since references name records by RID and not by position.
    RIX rix = 0;
    EXPECT_EQ(document.reader().RIDToRIX(1, 1, rix), kReaderOK);
}

// The default records written out once more, field by field.
std::vector<uint8_t> written(uint32_t size, const std::string& name,
                             std::initializer_list<std::pair<uint32_t, int>> fields) {
    // Bytes that neither the name nor a field sets stay zero, which also ends the name. The name
    // must fit in `size`, and so must both bytes of each field.
    std::vector<uint8_t> record(size);
    std::memcpy(record.data(), name.data(), name.size());
    for (const auto& [at, value] : fields) {
        // Each value is stored as two bytes, low byte first. Negative values keep their two's
        // complement form: -11160 is 0xD468, stored as 0x68, 0xD4.
        record[at] = static_cast<uint8_t>(value);
        record[at + 1] = static_cast<uint8_t>(value >> 8);
    }
    return record;
}

// Compares the defaults byte for byte with a second, independent spelling, so changing a default
// on purpose means changing it here as well.
TEST(DefaultRecords, AreTheRecordsOfTheLayout) {
    auto none = written(210, "None", {{32, 0x08}, {34, 0x18}, {36, 2}, {38, 0xFFFF}, {40, 0x00FF}});
    auto registration =
        written(210, "Registration",
                {{32, 0x08}, {34, 0x08}, {36, 0}, {38, 0xFFFF}, {40, 0xFFFF}, {42, 0xFFFF}, {44, 0xFFFF}});
    auto paper = written(210, "Paper", {{32, 0x18}, {34, 0x18}, {36, 2}, {38, 0xFFFF}, {40, 0x00FF}});
    auto black = written(210, "Black", {{32, 0x0508}, {34, 0x08}, {36, 0}, {44, 0xFFFF}});
    // The defaults live in module memory; compared here as plain bytes.
    const auto plain = [](const RecordBytes& bytes) {
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    };
    std::vector<uint8_t> colours;
    // The order is part of what is tested, since a colour's position decides which default a
    // partly filled table receives.
    for (const auto* record : {&none, &registration, &paper, &black})
        colours.insert(colours.end(), record->begin(), record->end());
    EXPECT_EQ(plain(default_colours(0)), colours);
    // The argument is the number of colours already present: 2 skips 420 bytes and leaves the last
    // two records, and 4 leaves nothing.
    EXPECT_EQ(plain(default_colours(2)), std::vector<uint8_t>(colours.begin() + 420, colours.end()));
    EXPECT_TRUE(default_colours(4).empty());

    EXPECT_EQ(plain(default_face_name()), written(94, "Arial", {{86, 0xA4}, {88, 0xFFFF}}));
    EXPECT_EQ(plain(default_layer()), written(46, "Default", {{32, 1}, {42, 1}}));
    // The page has no name, so its bytes come from the field list alone. Offset 2 is not listed
    // and must be zero here; the drawing-object TID is put there when a page is added to a table.
    EXPECT_EQ(plain(default_page()),
              written(472, "",
                      {{0, 0x29},     {4, 7},       {16, 1},      {18, 1},      {28, 240},     {30, 240},
                       {32, -11160},  {34, -1440},  {116, 1440},  {118, 11160}, {444, 0xFFFB}, {446, 0xFFFF},
                       {448, -11160}, {450, -6840}, {452, -1440}, {454, 6840},  {456, 1440},   {458, -6840},
                       {460, 11160},  {462, 6840},  {468, 1}}));
}

// Pins the whole table of checked fields, so an added, dropped, reordered or altered entry fails
// here until the rows are brought into line.
TEST(CheckedFields, TheTableListsEveryCheckedField) {
    struct Row {
        uint8_t recordClass;
        uint16_t offset;
        // Unlisted places are zero, so {5} means 5, 0, 0. The first class is the one a repair
        // searches for or makes: a graphics field accepts 14, 29 and 15, but a new table is of
        // class 14.
        std::array<uint8_t, 3> classes;
        TableRepair repair;
        FillRule fill;
        // Not a member of CheckedField; it is what fill_threshold must give for the row's fill
        // rule, with 0 meaning that no table is too short.
        uint32_t threshold;
    };
    using enum TableRepair;
    using enum FillRule;
    // Rows are compared by position and so must follow the order of checked_fields(), which is not
    // sorted by offset: in class 25, offset 48 comes before 46.
    const Row rows[] = {
        {24, 2, {5}, FindOrMake, DefaultPage, 1},    {24, 4, {47}, FindOrMake, ChangeOnly, 2},
        {24, 6, {26}, FindOrMake, None, 0},          {24, 8, {19}, FindOrMake, FaceName, 1},
        {24, 10, {16}, FindOrMake, None, 0},         {24, 12, {25}, ReuseOrMake, None, 0},
        {24, 14, {20}, FindOrMake, None, 0},         {24, 16, {21}, FindOrMake, Colours, 4},
        {24, 20, {46}, FindOrMake, EmptyRecords, 8}, {24, 32, {31}, FindOrMake, None, 0},
        {24, 34, {32}, FindOrMake, None, 0},         {24, 44, {40}, FindOrMake, None, 0},
        {24, 2444, {49}, FindOrMake, Layer, 1},      {24, 2458, {25}, ReuseOrMake, None, 0},
        {5, 2, {25}, ReuseOrMake, None, 0},          {47, 38, {25}, ReuseOrMake, None, 0},
        {16, 316, {36}, ReuseOrMake, None, 0},       {16, 312, {14, 29, 15}, Graphics, None, 0},
        {25, 26, {17}, ReuseOrMake, None, 0},        {25, 48, {14, 29, 15}, Graphics, None, 0},
        {25, 46, {17}, ReuseOrMake, None, 0},
    };
    // Asserted before the loop, which uses the row index on checked_fields() and would run past
    // its end if that list were shorter.
    ASSERT_EQ(checked_fields().size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const CheckedField& field = checked_fields()[i];
        EXPECT_EQ(field.recordClass, rows[i].recordClass) << i;
        EXPECT_EQ(field.offset, rows[i].offset) << i;
        EXPECT_EQ(field.classes, rows[i].classes) << i;
        EXPECT_EQ(field.repair, rows[i].repair) << i;
        EXPECT_EQ(field.fill, rows[i].fill) << i;
        EXPECT_EQ(fill_threshold(field.fill), rows[i].threshold) << i;
    }
}

}  // namespace
