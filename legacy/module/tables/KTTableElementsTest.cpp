/*
 * Feeds hand-built records and plain numbers to the table elements and compares what their getters
 * answer, written out as text by answer(). Records are filled through putLeU16 and putLeU32 at
 * fixed byte offsets, so a changed layout shows up here as a wrong answer. A getter with nothing
 * to report gives "none", and a length carries its unit number, u2 for inches and u7 for points.
 * Stored lengths are points times 65536, which makes 4718592 (72 * 65536) one inch.
 */
#include "StructureTesting.h"
#include "kttables/KTCharacterAttributes.h"
#include "kttables/KTColor.h"
#include "kttables/KTColourValueElements.h"
#include "kttables/KTFill.h"
#include "kttables/KTFont.h"
#include "kttables/KTFrameOptions.h"
#include "kttables/KTParagraphAttributes.h"
#include "kttables/KTStoryElements.h"
#include "kttables/KTStroke.h"
#include "kttables/KTTable.h"
#include "kttables/KTTableLists.h"
#include "kttables/KTTableMergeCell.h"
#include "kttables/KTTableRow.h"
#include "kttables/KTTableSimpleCell.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using structure_testing::answer;

TEST(TableElements, TableCountsAnswerNothingWhenZero) {
    // A count of 0 answers none instead of 0, so the rows and the columns take different branches
    // here.
    KTTable table(5, 0);
    EXPECT_EQ(table.GetElementType(), 144u);
    EXPECT_EQ(answer(table.GetNumberOfRows()), "int32 5");
    EXPECT_EQ(answer(table.GetNumberOfColumns()), "none");
    EXPECT_EQ(KTTableRowList().GetElementType(), 151u);
    EXPECT_EQ(KTTableCellList().GetElementType(), 146u);
    EXPECT_EQ(KTTableMergeCellList().GetElementType(), 148u);
}

TEST(TableElements, RowAndCellAnswerIndicesFrom0AndInchesRounded) {
    // 4718591 is one unit short of an inch; the height must still answer 1, not 0.99999979.
    KTTableRow row(0, 4718591);
    EXPECT_EQ(answer(row.GetRowIndex()), "int32 0");
    EXPECT_EQ(answer(row.GetRowHeight()), "length u2 real 1");
    EXPECT_EQ(answer(row.GetRowFlag()), "bool16 1");

    kttables::KTCellRecord record;
    // Records number rows and columns from 1: row 2 at offset 0 and column 3 at offset 2 answer as
    // indices 1 and 2.
    kttables::putLeU16(record.bytes, 0, 2);
    kttables::putLeU16(record.bytes, 2, 3);
    kttables::putLeU16(record.bytes, 10, 2);
    record.setWidth(4718592);
    record.setHeight(4718592 / 4);
    KTCellStrokes strokes;
    // Just the top gets a stroke; the left one keeps its default and so answers none.
    strokes.top = 77;
    KTTableSimpleCell cell(record, strokes);
    EXPECT_EQ(cell.GetElementType(), 154u);
    EXPECT_EQ(answer(cell.GetRowIndex()), "int32 1");
    EXPECT_EQ(answer(cell.GetColumnIndex()), "int32 2");
    EXPECT_EQ(answer(cell.GetColumnSpan()), "int32 1");
    EXPECT_EQ(answer(cell.GetRowSpan()), "int32 1");
    EXPECT_EQ(answer(cell.GetColumnWidth()), "length u2 real 1");
    EXPECT_EQ(answer(cell.GetRowHeight()), "length u2 real 0.25");
    EXPECT_EQ(answer(cell.GetTopStrokeId()), "ref 77");
    EXPECT_EQ(answer(cell.GetLeftStrokeId()), "none");
    EXPECT_EQ(answer(cell.GetAlignment()), "enum vertical-alignment 1");

    // The values follow KTMergedCell's field order: column index, row index, row span, column
    // span.
    KTTableMergeCell merge({2, 1, 1, 2});
    EXPECT_EQ(answer(merge.GetColumnIndex()), "int32 2");
    EXPECT_EQ(answer(merge.GetRowIndex()), "int32 1");
    EXPECT_EQ(answer(merge.GetRowSpan()), "int32 1");
    EXPECT_EQ(answer(merge.GetColumnSpan()), "int32 2");
}

TEST(TableElements, StrokesFillsFramesColoursAndFonts) {
    kttables::KTStrokeRecord record;
    // 0x18000 is 1.5 * 65536, a weight of 1.5 points, stored from byte 1 rather than on a
    // four-byte boundary.
    kttables::putLeU32(record.bytes, 1, 0x18000);
    // A colour id of 0xFFFFFFFF means no colour; the same record with id 12 answers a reference.
    KTStroke stroke(record, 0xFFFFFFFF);
    EXPECT_EQ(answer(stroke.GetWeight()), "length u7 real 1.5");
    EXPECT_EQ(answer(stroke.GetStyle()), "enum stroke-style 9");
    EXPECT_EQ(answer(stroke.GetColorRef()), "none");
    EXPECT_EQ(answer(KTStroke(record, 12).GetColorRef()), "ref 12");

    KTFill fill(12, 40);
    EXPECT_EQ(answer(fill.GetColorRef()), "ref 12");
    EXPECT_EQ(answer(fill.GetTint()), "percent 40/100");

    // The first value is the row extra, an eighth of an inch answered left and right; the second
    // is the column extra, a quarter answered top and bottom.
    KTFrameOptions frame(4718592 / 8, 4718592 / 4, 4);
    EXPECT_EQ(answer(frame.GetTopInset()), "length u2 real 0.25");
    EXPECT_EQ(answer(frame.GetBottomInset()), "length u2 real 0.25");
    EXPECT_EQ(answer(frame.GetLeftInset()), "length u2 real 0.125");
    EXPECT_EQ(answer(frame.GetRightInset()), "length u2 real 0.125");
    EXPECT_EQ(answer(frame.GetVerticalAlignment()), "enum vertical-alignment 3");

    kttables::KTColourValues values;
    // Slot 1 is red and slot 7 black, with 65535 as full strength, so 32768 comes out slightly
    // over 50 percent. Blue is left unset and answers 0.
    values.values[1] = 65535;
    values.values[7] = 32768;
    EXPECT_EQ(answer(KTRGB(values).GetRed()), "percent real 100");
    EXPECT_EQ(answer(KTRGB(values).GetBlue()), "percent real 0");
    EXPECT_EQ(answer(KTCMYK(values).GetBlack()), "percent real 50.000762951094835");

    kttables::KTFontEntry entry;
    std::strcpy(entry.name, "Serif Book");
    // The script code is mapped, not passed through: 3 answers as 25.
    entry.script = 3;
    KTFont font(entry);
    EXPECT_EQ(answer(font.GetName()), "string s32 \"Serif Book\"");
    EXPECT_EQ(answer(font.GetWritingScript()), "enum writing-script 25");
}

TEST(TableElements, ColourFlagsModelAndType) {
    kttables::KTColourDefinition definition;
    kttables::putLeU16(definition.bytes, 2, 2);       // CMYK
    kttables::putLeU16(definition.bytes, 8, 4);       // kind 4
    kttables::putLeU32(definition.bytes, 10, 0x1D1);  // bits 0, 4, 6, 7, 8
    std::strcpy(reinterpret_cast<char*>(definition.bytes + 156), "Ocean");
    KTColor colour(definition);
    EXPECT_EQ(answer(colour.GetColorFlag3()), "bool16 1");
    EXPECT_EQ(answer(colour.GetColorFlag14()), "bool16 1");
    EXPECT_EQ(answer(colour.GetIsFirstColor()), "bool16 1");
    EXPECT_EQ(answer(colour.GetColorFlag15()), "bool16 1");
    EXPECT_EQ(answer(colour.GetColorFlag7()), "bool16 1");
    // 0x02E is the complement of 0x1D1 within the low nine bits, so a getter that read a
    // neighbouring bit would answer 1 in one of the two halves of this test.
    kttables::putLeU32(definition.bytes, 10, 0x02E);
    KTColor other(definition);
    for (Value* flag : {other.GetColorFlag3(), other.GetColorFlag14(), other.GetIsFirstColor(),
                        other.GetColorFlag15(), other.GetColorFlag7()})
        EXPECT_EQ(answer(flag), "bool16 0");
    // Model and type are translated codes: the stored 2 answers 1, and the stored 4 answers 2.
    EXPECT_EQ(answer(colour.GetColorModel()), "enum color-model 1");
    EXPECT_EQ(answer(colour.GetColorType()), "enum color-type 2");
    EXPECT_EQ(answer(colour.GetName()), "string s32 \"Ocean\"");
    EXPECT_EQ(answer(colour.GetBaseColor()), "none");
    EXPECT_EQ(answer(colour.GetTint()), "none");
}

TEST(TableElements, CharacterAndParagraphAttributesFromTheFormat) {
    kttables::KTFormat format;
    kttables::putLeU16(format.bytes, 8, 0x15);  // bold, underline, shadow
    format.bytes[18] = 0x05;                    // case bit 0, position bit 2
    kttables::putLeU16(format.bytes, 19, 4);    // proportional base
    // The size is 10 points in units of 1/65536 point.
    kttables::putLeU32(format.bytes, 21, 10 << 16);
    format.bytes[47] = 1;
    kttables::putLeU16(format.bytes, 48, 250);
    format.bytes[94] = 1;
    // This 5 is the leading's proportion: 10 points * 5 / 4 gives the 12.5 expected below.
    kttables::putLeU16(format.bytes, 95, 5);
    format.bytes[109] = 8;
    // 0x28000 is 2.5 * 65536, the space before that the paragraph attributes answer at the end.
    kttables::putLeU32(format.bytes, 110, 0x28000);
    kttables::putLeU16(format.bytes, 166, 1);
    KTCharacterAttributes attributes(format, 30, 0xFFFFFFFF);
    EXPECT_EQ(answer(attributes.GetBold()), "bool16 1");
    EXPECT_EQ(answer(attributes.GetItalics()), "bool16 0");
    EXPECT_EQ(answer(attributes.GetOutline()), "bool16 0");
    EXPECT_EQ(answer(attributes.GetShadow()), "bool16 1");
    EXPECT_EQ(answer(attributes.GetUnderline()), "enum underline-type 1");
    EXPECT_EQ(answer(attributes.GetCharacterCase()), "enum character-case 2");
    EXPECT_EQ(answer(attributes.GetCharacterPosition()), "enum character-position 3");
    EXPECT_EQ(answer(attributes.GetColor()), "ref 30");
    EXPECT_EQ(answer(attributes.GetFont()), "none");
    EXPECT_EQ(answer(attributes.GetFontSize()), "length u7 real 10");
    EXPECT_EQ(answer(attributes.GetKerning()), "percent 250/1000");
    EXPECT_EQ(answer(attributes.GetLeading()), "length u7 real 12.5");
    EXPECT_EQ(answer(attributes.GetIsUnicode()), "bool16 1");

    // A proportional leading over a base of 0 gives 0, not a division fault.
    kttables::putLeU16(format.bytes, 19, 0);
    // With the style bits cleared, underline answers none, unlike italics above, which answers a
    // bool of 0.
    kttables::putLeU16(format.bytes, 8, 0);
    // The ids swap roles from the first case: no colour this time, but font 7.
    KTCharacterAttributes zeroBase(format, 0xFFFFFFFF, 7);
    EXPECT_EQ(answer(zeroBase.GetLeading()), "length u7 real 0");
    EXPECT_EQ(answer(zeroBase.GetUnderline()), "none");
    EXPECT_EQ(answer(zeroBase.GetFont()), "ref 7");

    KTParagraphAttributes paragraph(format);
    EXPECT_EQ(answer(paragraph.GetAlignment()), "enum alignment 0");
    EXPECT_EQ(answer(paragraph.GetSpaceBefore()), "length u7 real 2.5");
}

TEST(TableElements, RunsAnswerTheirByteRange) {
    // End indices are inclusive: three UTF-16 characters and a carriage return fill bytes 0 to 7,
    // so the next run starts at 8.
    KTParagraphRun paragraph(0, 7);
    EXPECT_EQ(paragraph.GetElementType(), 117u);
    EXPECT_EQ(answer(paragraph.GetStartIndex()), "uint32 0");
    EXPECT_EQ(answer(paragraph.GetEndIndex()), "uint32 7");
    // An end this large must stay unsigned; as an int32 it would answer -2.
    KTCharacterRun run(8, 0xFFFFFFFE);
    EXPECT_EQ(answer(run.GetStartIndex()), "uint32 8");
    EXPECT_EQ(answer(run.GetEndIndex()), "uint32 4294967294");
    EXPECT_EQ(KTParentStory().GetElementType(), 121u);
    EXPECT_EQ(KTParagraphRunList().GetElementType(), 118u);
    EXPECT_EQ(KTCharacterRunList().GetElementType(), 18u);
}

}  // namespace
