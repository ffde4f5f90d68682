/*
 * Checks the steps that turn table cells into the framework's terms. The first tests give single
 * conversions literal lengths, codes and colours; the text tests lay out small paragraphs and
 * follow the byte runs that result. The last test writes a whole table stream, reads its records
 * back in order and plans each cell from the widths and height gathered so far.
 */
#include "kttables/KTCellPlan.h"
#include "kttables/KTColourComponents.h"
#include "kttables/KTEnumerations.h"
#include "kttables/KTLengths.h"
#include "kttables/KTSecondPass.h"
#include "kttables/KTTextLayout.h"
#include "testing/TableStreams.h"
#include "tsfixture/TableStreamWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kttables::KTCellText;
using kttables::KTParagraph;
using table_testing::ReadTable;
using tsfixture::TableStreamWriter;

// Each run is a character offset and a format key: {2, 9} starts key 9 at the third character.
KTParagraph paragraph(const std::u16string& text, std::vector<kttables::KTTextRun> runs) {
    KTParagraph made;
    made.characters.assign(text.begin(), text.end());
    made.runs.assign(runs.begin(), runs.end());
    return made;
}

// An inch is 4718592 units, which is 72 points of 65536 units each.
TEST(CellConversion, LengthsInInches) {
    struct Case {
        uint32_t length;
        double rounded;
    };
    // Rounding is to the nearest hundredth of an inch. The integer division by 200 gives 23592,
    // just under half a hundredth, and falls to 0.0; one unit more is just over and rises to 0.01.
    for (const Case& c : {Case{4718592, 1.00},
                          {4718591, 1.00},
                          {0, 0.0},
                          {4718592 / 2, 0.5},
                          {4718592 / 200, 0.0},  // 0.00499 inch
                          {4718592 / 200 + 1, 0.01},
                          {0xFFFFFFFF, 910.22}})
        EXPECT_DOUBLE_EQ(kttables::roundedInches(c.length), c.rounded) << c.length;
    EXPECT_DOUBLE_EQ(kttables::inches(4718592 / 4), 0.25);
    EXPECT_DOUBLE_EQ(kttables::points(0x18000), 1.5);
    EXPECT_DOUBLE_EQ(kttables::points(-0x10000), -1.0);
}

TEST(CellConversion, CodesMapToTheFrameworksEnumerations) {
    // Each pair is a code and the value expected for it. Codes 0 and 9 give the same value as code
    // 1, so an unlisted code still yields a usable alignment.
    const int32_t vertical[][2] = {{1, 1}, {2, 0}, {3, 2}, {4, 3}, {0, 1}, {9, 1}};
    for (auto [code, value] : vertical) EXPECT_EQ(kttables::verticalAlignment(code), value) << code;
    // Here 4 and -1 end at 0, the value of code 1.
    const int32_t paragraph[][2] = {{0, 1}, {1, 0}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}};
    for (auto [code, value] : paragraph) EXPECT_EQ(kttables::paragraphAlignment(code), value) << code;
    const int32_t models[][2] = {{0, 23}, {1, 0}, {2, 1}, {3, 6}, {4, 0}, {5, 7}};
    for (auto [code, value] : models) EXPECT_EQ(kttables::colourModel(code), value) << code;
    const int32_t types[][2] = {{0, 0}, {1, 1}, {2, 1}, {4, 2}};
    for (auto [code, value] : types) EXPECT_EQ(kttables::colourType(code), value) << code;
    const uint32_t scripts[][2] = {{0, 0}, {3, 25}, {7, 21}, {9, 29}, {10, 29}, {11, 6}, {12, 32}};
    for (auto [code, value] : scripts) EXPECT_EQ(kttables::writingScript(code), int32_t(value)) << code;
    EXPECT_EQ(kttables::characterCase(0x3), 1);
    EXPECT_EQ(kttables::characterCase(0x1), 2);
    EXPECT_EQ(kttables::characterPosition(0xC), 3);
    EXPECT_EQ(kttables::characterPosition(0x8), 1);
    // The two low bits, which give the case above, leave the position at 0.
    EXPECT_EQ(kttables::characterPosition(0x3), 0);
}

TEST(CellConversion, ColourComponentsByModel) {
    kttables::KTColourDefinition definition;
    kttables::KTColourValues values;
    // Components shrink from 16 to 8 bits by a division by 257 that drops the fraction: 65535
    // gives 255, 32768 gives 127, 13107 gives 51. The first model reads entries 1 to 3, the second
    // entries 4 to 7.
    const uint16_t block[9] = {0, 65535, 32768, 0, 65535, 0, 13107, 257, 100};
    std::copy(std::begin(block), std::end(block), values.values);
    const kttables::KTColourComponents rgb = kttables::colourComponents(definition, values);
    EXPECT_EQ(rgb.modelCode, 2);
    EXPECT_EQ(rgb.count, 3);
    EXPECT_EQ((std::vector<uint16_t>(rgb.components, rgb.components + 3)),
              (std::vector<uint16_t>{255, 127, 0}));
    // Writing 2 at byte offset 2 of the definition switches it to the four-component model.
    // Entries 5 and 6 change places on the way out: 0 and 13107 come back as 51, then 0.
    kttables::putLeU16(definition.bytes, 2, 2);
    const kttables::KTColourComponents cmyk = kttables::colourComponents(definition, values);
    EXPECT_EQ(cmyk.modelCode, 0);
    // Cyan, yellow, magenta, black.
    EXPECT_EQ((std::vector<uint16_t>(cmyk.components, cmyk.components + 4)),
              (std::vector<uint16_t>{255, 51, 0, 1}));
    EXPECT_DOUBLE_EQ(kttables::percentOfFull(65535), 100.0);
}

TEST(CellConversion, AThreeCharacterParagraphIsEightBytesWithItsRunEnding7AfterItsStart) {
    tsmodule::ModuleMap<uint32_t, kttables::KTFormat> formats;
    KTCellText text;
    text.push_back(paragraph(u"abc", {{0, 5}}));
    // Characters go out as two bytes, low byte first, and 0x0D closes the paragraph: 3 * 2 + 2 = 8
    // bytes. Ends are inclusive, so the last byte is 7.
    const kttables::KTTextLayout layout = kttables::layOutCellText(text, formats);
    EXPECT_EQ((std::vector<uint8_t>(layout.bytes.begin(), layout.bytes.end())),
              (std::vector<uint8_t>{'a', 0, 'b', 0, 'c', 0, 0x0D, 0}));
    ASSERT_EQ(layout.paragraphs.size(), 1u);
    EXPECT_EQ(layout.paragraphs[0].start, 0u);
    EXPECT_EQ(layout.paragraphs[0].end, 7u);
    ASSERT_EQ(layout.characterRuns.size(), 1u);
    EXPECT_EQ(layout.characterRuns[0].start, 0u);
    EXPECT_EQ(layout.characterRuns[0].end, 7u);
    EXPECT_EQ(layout.characterRuns[0].formatKey, 5u);
}

TEST(CellConversion, RunsSplitParagraphsAndTheLastKnownFormatIsTheParagraphs) {
    tsmodule::ModuleMap<uint32_t, kttables::KTFormat> formats;
    kttables::KTFormat bold;
    // alignment() reads this value back, so a 3 below shows that a paragraph took its format from
    // key 4. Key 9 is not in the map.
    kttables::putLeU16(bold.bytes, 166, 3);
    formats.emplace(4, bold);
    KTCellText text;
    text.push_back(paragraph(u"Hello", {{0, 4}, {2, 9}}));
    text.push_back(paragraph(u"xy", {{0, 9}}));
    text.push_back(paragraph(u"", {}));
    const kttables::KTTextLayout layout = kttables::layOutCellText(text, formats);
    // Five, two and no characters, each paragraph with its two-byte end mark.
    EXPECT_EQ(layout.bytes.size(), 12u + 6u + 2u);
    struct Run {
        uint32_t start, end;
        std::optional<uint32_t> key;
    };
    // The second run of "Hello" starts at character 2, so byte 4 splits it, and the run takes in
    // the end mark up to byte 11. Unknown key 9 is still kept on its runs. The empty paragraph has
    // only its end mark, at 18 and 19, and no key.
    const std::vector<Run> expected = {{0, 3, 4}, {4, 11, 9}, {12, 17, 9}, {18, 19, std::nullopt}};
    ASSERT_EQ(layout.characterRuns.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(layout.characterRuns[i].start, expected[i].start) << i;
        EXPECT_EQ(layout.characterRuns[i].end, expected[i].end) << i;
        EXPECT_EQ(layout.characterRuns[i].formatKey, expected[i].key) << i;
    }
    ASSERT_EQ(layout.paragraphs.size(), 3u);
    EXPECT_EQ(layout.paragraphs[1].start, 12u);
    EXPECT_EQ(layout.paragraphs[1].end, 17u);
    // The paragraph's last run has key 9, which is unknown, so the format comes from key 4 before
    // it.
    EXPECT_EQ(layout.paragraphs[0].format.alignment(), 3);
    // No run of a known format: a zeroed format.
    EXPECT_EQ(layout.paragraphs[1].format.alignment(), 0);
}

// Offsets out of order or past the paragraph stay inside it.
TEST(CellConversion, DamagedRunOffsetsStayInsideTheirParagraph) {
    tsmodule::ModuleMap<uint32_t, kttables::KTFormat> formats;
    KTCellText text;
    text.push_back(paragraph(u"abcd", {{0, 1}, {3, 2}, {1, 3}, {900, 4}}));
    text.push_back(paragraph(u"e", {{0, 5}}));
    const kttables::KTTextLayout layout = kttables::layOutCellText(text, formats);
    // The runs must cover the bytes without gap or overlap: next is where the coming run has to
    // start, and it finishes at 10 + 4 = 14.
    uint32_t next = 0;
    for (const kttables::KTByteRun& run : layout.characterRuns) {
        EXPECT_EQ(run.start, next);
        EXPECT_GE(run.end, run.start);
        next = run.end + 1;
    }
    EXPECT_EQ(next, layout.bytes.size());
    // "abcd" and its end mark fill bytes 0 to 9, so the second paragraph starts at 10 whatever the
    // offsets of the first.
    EXPECT_EQ(layout.characterRuns.back().start, 10u);
}

struct PlannedTable {
    uint32_t cellFormat = 0;
    uint32_t tintedFormat = 0;
    uint32_t baseColour = 0;
    uint32_t stroke = 0;
};

TEST(CellConversion, CellsTakeTheirColumnWidthRowHeightMergeAndFill) {
    TableStreamWriter writer;
    PlannedTable keys;
    tsfixture::TableColour base;
    base.name = "Blue";
    keys.baseColour = writer.colour(base);
    tsfixture::TableColour tint;
    tint.name = "Blue 30%";
    tint.tintFlag = 1;
    tint.baseColourKey = keys.baseColour;
    // This entry carries the tint percentage that the plan's fill reports as 30.
    tint.values[8] = 30;
    const uint32_t tintKey = writer.colour(tint);
    // The arguments are the vertical alignment code and the colour key. This format points at the
    // plain colour, the next at the tint.
    keys.cellFormat = writer.cellFormat(4, keys.baseColour);
    keys.tintedFormat = writer.cellFormat(2, tintKey);
    writer.columnExtra(0);
    writer.column(4718592);
    // One unit short of an inch, yet it still rounds to 1.00 below.
    writer.column(4718591);
    writer.row(2 * 4718592);
    // The numbers are row, column, row span, column span and cell format key. A span of 0 means
    // none was given.
    writer.cell({1, 1, 0, 2, keys.tintedFormat, {}});
    writer.cell({1, 2, 0, 0, keys.cellFormat, {}});
    writer.cell({1, 7, 3, 0, 999, {}});
    writer.tableEnd();
    ReadTable table(writer.bytes());
    // The row records are read only from a reader whose second pass is ready, so the test stops
    // here otherwise.
    ASSERT_TRUE(table.secondPassReady);

    tsmodule::ModuleVector<uint32_t> widths;
    uint32_t height = 0;
    std::vector<kttables::KTCellPlan> plans;
    // A cell is planned from what came before it in the stream, so the column widths and the
    // latest row height are collected on the way.
    for (;;) {
        kttables::KTRowRecord record = kttables::readRowRecord(table.reader);
        if (record.kind == kttables::KTRowRecord::Kind::Column) widths.push_back(record.value);
        if (record.kind == kttables::KTRowRecord::Kind::Row) height = record.value;
        if (record.kind == kttables::KTRowRecord::Kind::Cell)
            plans.push_back(kttables::planCell(record.cell, table.definitions, widths, height));
        // StreamEnd also ends the loop, so a stream without a table end cannot keep it running.
        if (record.kind == kttables::KTRowRecord::Kind::TableEnd ||
            record.kind == kttables::KTRowRecord::Kind::StreamEnd)
            break;
    }
    ASSERT_EQ(plans.size(), 3u);
    EXPECT_DOUBLE_EQ(kttables::roundedInches(plans[0].record.width()), 1.00);
    EXPECT_DOUBLE_EQ(kttables::roundedInches(plans[1].record.width()), 1.00);
    EXPECT_DOUBLE_EQ(kttables::roundedInches(plans[0].record.height()), 2.00);

    // The column span of 2 alone makes a merge; the missing row span counts as 1, and the indices
    // start at 0.
    ASSERT_TRUE(plans[0].merge);
    EXPECT_EQ(plans[0].merge->rowIndex, 0);
    EXPECT_EQ(plans[0].merge->columnIndex, 0);
    EXPECT_EQ(plans[0].merge->rowSpan, 1);
    EXPECT_EQ(plans[0].merge->columnSpan, 2);
    ASSERT_TRUE(plans[0].fill);
    EXPECT_EQ(plans[0].fill->tint, 30);
    EXPECT_EQ(plans[0].fill->baseColourKey, keys.baseColour);
    EXPECT_EQ(plans[0].verticalAlignmentCode, 2);

    EXPECT_FALSE(plans[1].merge);
    EXPECT_FALSE(plans[1].fill);  // a colour that is not a tint fills nothing
    EXPECT_EQ(plans[1].verticalAlignmentCode, 4);

    // Column 7 of a two-column table: its width stays the record's, no
    // borders, and an unknown cell format gives no alignment.
    EXPECT_EQ(plans[2].record.width(), 0u);
    EXPECT_FALSE(plans[2].borders.top || plans[2].borders.left);
    EXPECT_EQ(plans[2].verticalAlignmentCode, 0);
    ASSERT_TRUE(plans[2].merge);
    EXPECT_EQ(plans[2].merge->rowSpan, 3);
    EXPECT_EQ(plans[2].merge->columnSpan, 1);
}

}  // namespace
