/*
 * Checks the stream format from bytes to definitions, row records and cell borders. Streams are
 * built with TableStreamWriter, whose calls return the key a record is counted under, and
 * ReadTable runs the first pass over them. Tests then look into table.definitions, or call
 * secondPass to list the records from the first ColumnExtra on, which needs secondPassReady. The
 * parameterised tests repeat in little and big-endian order; the StreamFormatMends group covers
 * damaged or unusual streams, such as wrong counts, absent records and cuts.
 */
#include "kttables/KTCellBorders.h"
#include "kttables/KTSecondPass.h"
#include "testing/TableStreams.h"
#include "tsfixture/TableStreamWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kttables::KTRowRecord;
using table_testing::ReadTable;
using tsfixture::TableStreamWriter;
using Kind = KTRowRecord::Kind;

struct ByteOrder {
    bool bigEndian;
    const char* tag;
};

// Big-endian streams carry any tag but "Intel86", the empty one included.
const ByteOrder kByteOrders[] = {{false, "Intel86"}, {true, ""}, {true, "Motorola"}};

// Keeps the end record too, so the list holds at least one entry, and stops there because nothing
// after a table end belongs to the rows.
std::vector<KTRowRecord> secondPass(ReadTable& table) {
    std::vector<KTRowRecord> records;
    for (;;) {
        KTRowRecord record = kttables::readRowRecord(table.reader);
        const Kind kind = record.kind;
        records.push_back(std::move(record));
        if (kind == Kind::TableEnd || kind == Kind::StreamEnd) return records;
    }
}

std::vector<Kind> kinds(const std::vector<KTRowRecord>& records) {
    std::vector<Kind> kinds;
    for (const KTRowRecord& record : records) kinds.push_back(record.kind);
    return kinds;
}

std::u16string text(const kttables::KTParagraph& paragraph) {
    return std::u16string(paragraph.characters.begin(), paragraph.characters.end());
}

// The one-row table of two cells every byte-order case writes.
struct OneRowTable {
    // Keys as the writer returned them. They must equal the record indexes the first pass counts,
    // or the lookups in the tests fail.
    uint32_t format = 0;
    uint32_t cellFormat = 0;
    uint32_t colour = 0;
    uint32_t stroke = 0;
    std::string bytes;
};

// The order of the calls matters. Definitions come first so that cells can name their keys,
// columnExtra opens the part the second pass reads, and the fonts are found after the last record.
OneRowTable writeOneRowTable(bool bigEndian, const char* tag) {
    TableStreamWriter writer(bigEndian, tag);
    OneRowTable table;
    tsfixture::TableColour red;
    red.name = "Red";
    red.flags = 0x1D1;
    red.values[1] = 65535;
    table.colour = writer.colour(red);
    tsfixture::TableFormat format;
    format.fontReference = -1;
    format.styleBits = 0x15;
    format.colourKey = table.colour;
    format.size = 10 << 16;
    // A type and its value: kerning reads back as 250, and leading as type 1 with proportion 3.
    format.kerning = {1, 250};
    format.leading = {1, 3};
    format.leadingBase = 2;
    format.spacing = {8, 0x18000};
    format.alignment = 2;
    table.format = writer.format(format);
    table.cellFormat = writer.cellFormat(3, table.colour);
    table.stroke = writer.stroke(0x10000, table.colour);
    // 1 to 5 is half open, so the list ends up with four entries.
    writer.gridlines(true, table.stroke, 1, 5);
    writer.columnExtra(0x20000);
    writer.rowExtra(0x30000);
    // The widths are 0x480000 and 0x47FFFF: they differ by 1 yet share none of their low three
    // bytes, so a swapped or lost byte shows.
    writer.column(4718592);
    writer.column(4718591);
    writer.row(0x120000);
    writer.cell({1, 1, 0, 0, table.cellFormat, {{u"Abc", {{0, table.format}}}, {u"d", {{0, table.format}}}}});
    writer.cell({1, 2, 0, 2, table.cellFormat, {}});
    writer.tableEnd();
    writer.font({"Serif Book", 1});
    writer.font({"Sans", 11});
    table.bytes = writer.bytes();
    return table;
}

class OneRowTableInEitherOrder : public testing::TestWithParam<ByteOrder> {};

TEST_P(OneRowTableInEitherOrder, FirstPassKeepsEveryDefinition) {
    const OneRowTable written = writeOneRowTable(GetParam().bigEndian, GetParam().tag);
    ReadTable table(written.bytes);
    ASSERT_TRUE(table.secondPassReady);
    // The reader finds the order from the stream itself; the test hands it nothing but the bytes.
    EXPECT_EQ(table.reader.swapped(), GetParam().bigEndian);
    const kttables::KTObjectReader& read = table.definitions;
    EXPECT_EQ(read.columns, 2u);
    EXPECT_EQ(read.rows, 1u);
    EXPECT_EQ(read.columnExtra, 0x20000u);
    EXPECT_EQ(read.rowExtra, 0x30000u);

    ASSERT_EQ(read.formats.count(written.format), 1u);
    const kttables::KTFormat& format = read.formats.at(written.format);
    EXPECT_EQ(format.fontReference(), -1);
    EXPECT_EQ(format.styleBits(), 0x15);
    EXPECT_EQ(format.colourKey(), written.colour);
    EXPECT_EQ(format.size(), 10 << 16);
    EXPECT_EQ(format.kerning(), 250);
    EXPECT_EQ(format.leadingType(), 1);
    EXPECT_EQ(format.leadingProportion(), 3);
    EXPECT_EQ(format.leadingBase(), 2);
    EXPECT_EQ(format.paragraphSpacing(), 0x18000);
    EXPECT_EQ(format.alignment(), 2);

    ASSERT_EQ(read.cellFormats.count(written.cellFormat), 1u);
    EXPECT_EQ(read.cellFormats.at(written.cellFormat).verticalAlignment(), 3);
    EXPECT_EQ(read.cellFormats.at(written.cellFormat).colourKey(), written.colour);
    ASSERT_EQ(read.strokes.count(written.stroke), 1u);
    EXPECT_EQ(read.strokes.at(written.stroke).weight(), 0x10000);
    EXPECT_EQ(read.strokes.at(written.stroke).colourKey(), written.colour);

    ASSERT_EQ(read.colours.size(), 1u);
    // A colour is two records, definition and values, and its key is the definition's index.
    EXPECT_EQ(read.colours[0].key, written.colour);
    EXPECT_STREQ(read.colours[0].definition.name(), "Red");
    EXPECT_EQ(read.colours[0].definition.flags(), 0x1D1u);
    EXPECT_EQ(read.colours[0].definition.model(), 1);
    EXPECT_EQ(read.colours[0].values.values[1], 65535);

    EXPECT_EQ(read.horizontalGridlines, (tsmodule::ModuleVector<uint32_t>(4, written.stroke)));
    EXPECT_TRUE(read.verticalGridlines.empty());
    ASSERT_EQ(read.fonts.size(), 2u);
    // The font table is reached only when all counted records were read, so this also checks that
    // the first pass stayed in step.
    EXPECT_STREQ(read.fonts[0].name, "Serif Book");
    EXPECT_EQ(read.fonts[0].script, 1u);
    EXPECT_STREQ(read.fonts[1].name, "Sans");
    EXPECT_EQ(read.fonts[1].script, 11u);
}

TEST_P(OneRowTableInEitherOrder, SecondPassReadsTheRowFromRecord27) {
    ReadTable table(writeOneRowTable(GetParam().bigEndian, GetParam().tag).bytes);
    ASSERT_TRUE(table.secondPassReady);
    // Earlier definitions do not turn up, as the pass starts at record 27; 27 itself and the row
    // extra are passed over without a record.
    const std::vector<KTRowRecord> records = secondPass(table);
    ASSERT_EQ(kinds(records), (std::vector<Kind>{Kind::Column, Kind::Column, Kind::Row, Kind::Cell,
                                                 Kind::Cell, Kind::TableEnd}));
    // Raw values: the column and row extras of 0x20000 and 0x30000 are not added at this level,
    // but in KTRowSequence.
    EXPECT_EQ(records[0].value, 4718592u);
    EXPECT_EQ(records[1].value, 4718591u);
    EXPECT_EQ(records[2].value, 0x120000u);

    const KTRowRecord& first = records[3];
    EXPECT_EQ(first.cell.row(), 1);
    EXPECT_EQ(first.cell.column(), 1);
    ASSERT_EQ(first.text.size(), 2u);
    EXPECT_EQ(text(first.text[0]), u"Abc");
    EXPECT_EQ(text(first.text[1]), u"d");
    ASSERT_EQ(first.text[0].runs.size(), 1u);
    EXPECT_EQ(first.text[0].runs[0].offset, 0u);

    const KTRowRecord& second = records[4];
    EXPECT_EQ(second.cell.column(), 2);
    // Spans come back as stored, so a span of 0 is not turned into 1 here.
    EXPECT_EQ(second.cell.rowSpan(), 0);
    EXPECT_EQ(second.cell.columnSpan(), 2);
    EXPECT_TRUE(second.text.empty());
}

INSTANTIATE_TEST_SUITE_P(StreamFormat, OneRowTableInEitherOrder, testing::ValuesIn(kByteOrders));

TEST(StreamFormat, RefusesStreamsWithoutBothSignatures) {
    std::string bytes = TableStreamWriter().bytes();
    bytes[5] = 0;
    EXPECT_FALSE(ReadTable(bytes).secondPassReady);
    EXPECT_FALSE(ReadTable(bytes.substr(0, 40)).secondPassReady);
}

// Gridlines count row by row (horizontal) and column by column (vertical).
TEST(StreamFormat, CellGridlinesOfRow2Column3In4ColumnsBy5Rows) {
    // Indices count from 1. With 4 columns, row 2 has its top at 1 * 4 + 3 = 7 and its bottom at 2
    // * 4 + 3 = 11; with 5 rows, column 3 has its left at 2 * 5 + 2 = 12 and its right at 3 * 5 +
    // 2 = 17.
    const kttables::KTGridlineIndices indices = kttables::gridlineIndices(2, 3, 5, 4);
    EXPECT_EQ(indices.top, 7);
    EXPECT_EQ(indices.bottom, 11);
    EXPECT_EQ(indices.left, 12);
    EXPECT_EQ(indices.right, 17);

    TableStreamWriter writer;
    const uint32_t thin = writer.stroke(0x10000, 0);
    const uint32_t thick = writer.stroke(0x40000, 0);
    // Ten thin and two thick gridlines make a horizontal list of 12, so entry 7 is thin and entry
    // 11 thick.
    writer.gridlines(true, thin, 0, 10);
    writer.gridlines(true, thick, 10, 12);
    // The twelfth vertical entry is the last thick one; taking the index from 0 would land on the
    // first thin one.
    writer.gridlines(false, thick, 0, 12);
    writer.gridlines(false, thin, 12, 16);
    writer.columnExtra(0);
    for (int i = 0; i < 4; ++i) writer.column(1 << 16);
    for (int i = 0; i < 5; ++i) writer.row(1 << 16);
    writer.tableEnd();
    ReadTable table(writer.bytes());
    ASSERT_TRUE(table.secondPassReady);
    const kttables::KTBorderKeys keys = kttables::borderStrokeKeys(table.definitions, 2, 3);
    EXPECT_EQ(keys.top, thin);
    EXPECT_EQ(keys.bottom, thick);
    EXPECT_EQ(keys.left, thick);
    EXPECT_EQ(keys.right, std::nullopt);  // the vertical list holds 16 gridlines

    // Cells outside the table have no borders at all.
    for (auto [row, column] : {std::pair{0, 1}, {1, 0}, {6, 1}, {1, 5}, {-3, 2}}) {
        // Column 5 of row 1 would work out to a top index of 0 * 4 + 5 = 5, which is the top of
        // row 2's first cell, so a plain lookup would find a stroke that belongs to another cell.
        const kttables::KTBorderKeys outside = kttables::borderStrokeKeys(table.definitions, row, column);
        EXPECT_FALSE(outside.top || outside.bottom || outside.left || outside.right) << row << "," << column;
    }
}

TEST(StreamFormat, StrokesOfWeight0AreKeptOnceUnderKey0) {
    TableStreamWriter writer;
    const uint32_t first = writer.stroke(0, 7);
    writer.stroke(0, 8);
    const uint32_t weighted = writer.stroke(0x8000, 9);
    writer.columnExtra(0);
    ReadTable table(writer.bytes());
    // The two weightless strokes fold into one entry; the first stays, as its colour key of 7
    // shows.
    ASSERT_EQ(table.definitions.strokes.size(), 2u);
    EXPECT_EQ(table.definitions.strokes.count(first), 0u);
    EXPECT_EQ(table.definitions.strokes.at(0).colourKey(), 7u);
    EXPECT_EQ(table.definitions.strokes.at(weighted).colourKey(), 9u);
}

TEST(StreamFormat, TintsAndTheDefaultBackgroundMakeNoColour) {
    TableStreamWriter writer;
    tsfixture::TableColour base;
    base.name = "Base";
    const uint32_t baseKey = writer.colour(base);
    tsfixture::TableColour tint;
    tint.name = "Base 40%";
    tint.tintFlag = 1;
    tint.baseColourKey = baseKey;
    tint.values[8] = 40;
    const uint32_t tintKey = writer.colour(tint);
    tint.baseColourKey = 0;  // a tint of nothing is dropped
    const uint32_t orphanKey = writer.colour(tint);
    tsfixture::TableColour background;
    // Recognised by this exact name alone, so the colour's values do not matter.
    background.name = "Tolvo Table 3 Default Background";
    writer.colour(background);
    writer.columnExtra(0);
    ReadTable table(writer.bytes());
    ASSERT_EQ(table.definitions.colours.size(), 1u);
    EXPECT_EQ(table.definitions.colours[0].key, baseKey);
    ASSERT_EQ(table.definitions.tints.count(tintKey), 1u);
    EXPECT_EQ(table.definitions.tints.at(tintKey).tint, 40);
    EXPECT_EQ(table.definitions.tints.at(tintKey).baseColourKey, baseKey);
    EXPECT_EQ(table.definitions.tints.count(orphanKey), 0u);
}

class DerivedFormatInEitherOrder : public testing::TestWithParam<ByteOrder> {};

TEST_P(DerivedFormatInEitherOrder, PatchesACopyOfItsBase) {
    TableStreamWriter writer(GetParam().bigEndian, GetParam().tag);
    tsfixture::TableFormat base;
    base.size = 9 << 16;
    base.colourKey = 5;
    const uint32_t baseKey = writer.format(base);
    // Each entry is a property code and a typed value. Code 5 is left out, so the colour key of
    // the base should survive, and 99 is a code patchFormat does not know, so it should change
    // nothing.
    const uint32_t derived = writer.derivedFormat(baseKey, {{2, {1, uint16_t(-2)}},
                                                            {3, {1, 0x3}},
                                                            {6, {1, 0x5}},
                                                            {8, {8, 14 << 16}},
                                                            {17, {1, 100}},
                                                            {27, {8, 0x0E0000}},
                                                            {31, {8, 0x60000}},
                                                            {46, {1, 3}},
                                                            {99, {8, 1}}});
    // Written after the derived format to check that the indexes stay in step once a 69 has been
    // consumed.
    const uint32_t after = writer.cellFormat(4, 0);
    writer.columnExtra(0);
    ReadTable table(writer.bytes());
    ASSERT_EQ(table.definitions.formats.count(derived), 1u);
    const kttables::KTFormat& format = table.definitions.formats.at(derived);
    EXPECT_EQ(format.fontReference(), -2);
    EXPECT_EQ(format.styleBits(), 3);
    EXPECT_EQ(format.colourKey(), 5u);  // not patched
    EXPECT_EQ(format.caseAndPosition(), 5);
    EXPECT_EQ(format.size(), 14 << 16);
    EXPECT_EQ(format.kerning(), 100);
    // The patch carries the type byte along with the value, so both change together.
    EXPECT_EQ(format.leadingType(), 8);
    EXPECT_EQ(format.leadingPoints(), 0x0E0000);
    EXPECT_EQ(format.paragraphSpacing(), 0x60000);
    EXPECT_EQ(format.alignment(), 3);
    // The base must be untouched, since other formats may derive from it or cells name it.
    EXPECT_EQ(table.definitions.formats.at(baseKey).size(), 9 << 16);
    // The 69 counts as a record of its own.
    EXPECT_EQ(after, derived + 2);
    EXPECT_EQ(table.definitions.cellFormats.count(after), 1u);
}

INSTANTIATE_TEST_SUITE_P(StreamFormat, DerivedFormatInEitherOrder, testing::ValuesIn(kByteOrders));

TEST(StreamFormatMends, DerivedFormatOfAnUndefinedBaseStartsZeroed) {
    TableStreamWriter writer;
    const uint32_t derived = writer.derivedFormat(42, {{8, {8, 11 << 16}}});
    writer.columnExtra(0);
    ReadTable table(writer.bytes());
    const kttables::KTFormat& format = table.definitions.formats.at(derived);
    EXPECT_EQ(format.size(), 11 << 16);
    EXPECT_EQ(format.colourKey(), 0u);
    EXPECT_EQ(format.fontReference(), 0);
}

// The header read after a 63 in search of its 69 is the next record's.
TEST(StreamFormatMends, A63WithoutIts69DerivesNothingAndLosesNoRecord) {
    TableStreamWriter writer;
    const uint32_t base = writer.format({});
    // Two skipped bytes and the base key are the 6 bytes readDerivedFormat takes before it looks
    // for the 69.
    std::string body(2, '\0');
    body += writer.u32(base);
    const uint32_t lone = writer.record(63, body);
    const uint32_t cellFormat = writer.cellFormat(2, 0);
    writer.columnExtra(0x10000);
    writer.column(1 << 16);
    ReadTable table(writer.bytes());
    ASSERT_TRUE(table.secondPassReady);
    // With the base at index 1 and the 63 at 2, the cell format must be found at 3: the pending
    // header is used once and the index moves by one.
    EXPECT_EQ(table.definitions.formats.count(lone), 0u);
    ASSERT_EQ(table.definitions.cellFormats.count(cellFormat), 1u);
    EXPECT_EQ(table.definitions.cellFormats.at(cellFormat).verticalAlignment(), 2);
    EXPECT_EQ(table.definitions.columnExtra, 0x10000u);
    EXPECT_EQ(table.definitions.columns, 1u);
}

// Records with trailing blocks after record 27 leave the second pass in step.
TEST(StreamFormatMends, SecondPassSkipsTheTrailingBlocksOf65_70And73) {
    TableStreamWriter writer;
    writer.columnExtra(0);
    writer.row(1 << 16);
    const std::string block = "trailing block bytes that are not records";
    // Skipping by the body length of 6 alone would leave the reader on the block's text and lose
    // the cell that follows.
    for (uint16_t code : {65, 70, 73, 72}) writer.record(code, std::string(6, 'x'), &block);
    writer.cell({1, 1, 0, 0, 0, {{u"x", {}}}});
    writer.tableEnd();
    ReadTable table(writer.bytes());
    ASSERT_TRUE(table.secondPassReady);
    const std::vector<KTRowRecord> records = secondPass(table);
    EXPECT_EQ(kinds(records), (std::vector<Kind>{Kind::Row, Kind::Cell, Kind::TableEnd}));
}

TEST(StreamFormatMends, HeaderRecordCount0GoesStraightToTheFontTable) {
    TableStreamWriter writer;
    writer.font({"Only", 3});
    // A count of 0 runs no turn of the record loop, so the reader goes from the header to the
    // fonts.
    ReadTable table(writer.bytes(0));
    EXPECT_FALSE(table.secondPassReady);  // no record 27 to start from
    EXPECT_EQ(table.definitions.recordCount, 0u);
    ASSERT_EQ(table.definitions.fonts.size(), 1u);
    EXPECT_STREQ(table.definitions.fonts[0].name, "Only");
}

TEST(StreamFormatMends, CountsLargerThanTheStreamReadWhatIsThere) {
    TableStreamWriter writer;
    const uint32_t stroke = writer.stroke(0x10000, 0);
    writer.columnExtra(0);
    writer.row(1 << 16);
    writer.cell({1, 1, 0, 0, 0, {{u"kept", {}}}});
    writer.font({"One", 0});
    // Header count far past the records written: the pass ends at the end.
    std::string bytes = writer.bytes(1000000);
    ReadTable overCounted(bytes);
    // Record 27 was read before the pass broke off, which is enough for a second pass.
    EXPECT_TRUE(overCounted.secondPassReady);
    EXPECT_EQ(overCounted.definitions.strokes.count(stroke), 1u);
    EXPECT_EQ(overCounted.definitions.rows, 1u);

    // A font count past the bytes left keeps the fonts that are whole.
    bytes = writer.bytes();
    // The stream ends with the one 68-byte font entry, and the u16 count sits right before it.
    const size_t countAt = bytes.size() - 68 - 2;
    // 0xFF in both bytes is 65535 in either byte order.
    bytes[countAt] = char(0xFF);
    bytes[countAt + 1] = char(0xFF);
    ReadTable manyFonts(bytes);
    ASSERT_EQ(manyFonts.definitions.fonts.size(), 1u);
    EXPECT_STREQ(manyFonts.definitions.fonts[0].name, "One");
}

TEST(StreamFormatMends, AParagraphCountPastTheStreamEndsTheTextWithoutHoldingIt) {
    TableStreamWriter writer;
    writer.columnExtra(0);
    writer.row(1 << 16);
    writer.cell({1, 1, 0, 0, 0, {{u"first", {}}, {u"second", {}}}});
    writer.tableEnd();
    std::string bytes = writer.bytes();
    // The second paragraph's character count (its header's u32 at 16).
    const std::string signature("\xEE\xDA\xDA\xEE", 4);
    const size_t first = bytes.find(signature);
    const size_t second = bytes.find(signature, first + 1);
    ASSERT_NE(second, std::string::npos);
    // 30 passes the sub-record header and 16 leads to the count within the paragraph header.
    // 0x7F7F7F7F is 2139062143 characters, or about 8.5 billion bytes, so readParagraph stops
    // before it reserves anything.
    for (int i = 0; i < 4; ++i) bytes[second + 30 + 16 + i] = char(0x7F);
    ReadTable table(bytes);
    // The first pass stops at the same place, but record 27 came earlier, so the second pass can
    // still start.
    ASSERT_TRUE(table.secondPassReady);
    const std::vector<KTRowRecord> records = secondPass(table);
    // The cell is made with the paragraph before the damage; nothing follows.
    ASSERT_EQ(kinds(records), (std::vector<Kind>{Kind::Row, Kind::Cell, Kind::StreamEnd}));
    ASSERT_EQ(records[1].text.size(), 1u);
    EXPECT_EQ(text(records[1].text[0]), u"first");
}

// Every prefix of a whole table: no read past the end, and the definitions
// read before the cut are kept.
TEST(StreamFormatMends, EveryTruncationEndsThePassesCleanly) {
    for (const ByteOrder& order : kByteOrders) {
        const OneRowTable written = writeOneRowTable(order.bigEndian, order.tag);
        size_t withRows = 0;
        for (size_t length = 0; length < written.bytes.size(); ++length) {
            ReadTable table(written.bytes.substr(0, length));
            if (!table.secondPassReady) continue;
            // The format comes before record 27 in the stream, so a ready second pass implies it
            // was read.
            EXPECT_EQ(table.definitions.formats.count(written.format), 1u) << length;
            const std::vector<KTRowRecord> records = secondPass(table);
            EXPECT_LE(table.reader.position(), length);
            // The end record is in each list, so more than one entry means that a column, row or
            // cell was read.
            if (records.size() > 1) ++withRows;
        }
        EXPECT_GT(withRows, 0u);
    }
}

}  // namespace
