#include "StructureTesting.h"
#include "kttables/KTColourValueElements.h"
#include "kttables/KTFill.h"
#include "kttables/KTFont.h"
#include "kttables/KTFrameOptions.h"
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
    KTTable table(5, 0);
    EXPECT_EQ(table.GetElementType(), 144u);
    EXPECT_EQ(answer(table.GetNumberOfRows()), "int32 5");
    EXPECT_EQ(answer(table.GetNumberOfColumns()), "none");
    EXPECT_EQ(KTTableRowList().GetElementType(), 151u);
    EXPECT_EQ(KTTableCellList().GetElementType(), 146u);
    EXPECT_EQ(KTTableMergeCellList().GetElementType(), 148u);
}

TEST(TableElements, RowAndCellAnswerIndicesFrom0AndInchesRounded) {
    KTTableRow row(0, 4718591);
    EXPECT_EQ(answer(row.GetRowIndex()), "int32 0");
    EXPECT_EQ(answer(row.GetRowHeight()), "length u2 real 1");
    EXPECT_EQ(answer(row.GetRowFlag()), "bool16 1");

    kttables::KTCellRecord record;
    kttables::putLeU16(record.bytes, 0, 2);
    kttables::putLeU16(record.bytes, 2, 3);
    kttables::putLeU16(record.bytes, 10, 2);
    record.setWidth(4718592);
    record.setHeight(4718592 / 4);
    KTCellStrokes strokes;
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

    KTTableMergeCell merge({2, 1, 1, 2});
    EXPECT_EQ(answer(merge.GetColumnIndex()), "int32 2");
    EXPECT_EQ(answer(merge.GetRowIndex()), "int32 1");
    EXPECT_EQ(answer(merge.GetRowSpan()), "int32 1");
    EXPECT_EQ(answer(merge.GetColumnSpan()), "int32 2");
}

TEST(TableElements, StrokesFillsFramesColoursAndFonts) {
    kttables::KTStrokeRecord record;
    kttables::putLeU32(record.bytes, 1, 0x18000);
    KTStroke stroke(record, 0xFFFFFFFF);
    EXPECT_EQ(answer(stroke.GetWeight()), "length u7 real 1.5");
    EXPECT_EQ(answer(stroke.GetStyle()), "enum stroke-style 9");
    EXPECT_EQ(answer(stroke.GetColorRef()), "none");
    EXPECT_EQ(answer(KTStroke(record, 12).GetColorRef()), "ref 12");

    KTFill fill(12, 40);
    EXPECT_EQ(answer(fill.GetColorRef()), "ref 12");
    EXPECT_EQ(answer(fill.GetTint()), "percent 40/100");

    KTFrameOptions frame(4718592 / 8, 4718592 / 4, 4);
    EXPECT_EQ(answer(frame.GetTopInset()), "length u2 real 0.25");
    EXPECT_EQ(answer(frame.GetBottomInset()), "length u2 real 0.25");
    EXPECT_EQ(answer(frame.GetLeftInset()), "length u2 real 0.125");
    EXPECT_EQ(answer(frame.GetRightInset()), "length u2 real 0.125");
    EXPECT_EQ(answer(frame.GetVerticalAlignment()), "enum vertical-alignment 3");

    kttables::KTColourValues values;
    values.values[1] = 65535;
    values.values[7] = 32768;
    EXPECT_EQ(answer(KTRGB(values).GetRed()), "percent real 100");
    EXPECT_EQ(answer(KTRGB(values).GetBlue()), "percent real 0");
    EXPECT_EQ(answer(KTCMYK(values).GetBlack()), "percent real 50.000762951094835");

    kttables::KTFontEntry entry;
    std::strcpy(entry.name, "Serif Book");
    entry.script = 3;
    KTFont font(entry);
    EXPECT_EQ(answer(font.GetName()), "string s32 \"Serif Book\"");
    EXPECT_EQ(answer(font.GetWritingScript()), "enum writing-script 25");
}

}  // namespace
