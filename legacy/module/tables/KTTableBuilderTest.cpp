#include "kttables/KTTableBuilder.h"

#include "StructureTesting.h"
#include "kttables/KTTable.h"
#include "kttables/KTTableRow.h"
#include "marvosa/MVStream.h"
#include "testing/SupportTesting.h"
#include "tsfixture/TableStreamWriter.h"
#include "tsmodule/SupportMaps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using structure_testing::answer;
using tsfixture::TableStreamWriter;

std::unique_ptr<EmbeddedTableStream> embedded(const std::string& bytes) {
    auto* held = new MVMemXferBytes;
    held->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    held->Seek(0, MVSeekFromStart);
    return std::make_unique<EmbeddedTableStream>(MVStreamUtilRef::CreateMemoryStreamRead(held), held);
}

// A red that the publication already has, a 40% tint of it filling the one
// cell, and a stroke of it around the cell.
std::string redTable() {
    TableStreamWriter writer;
    tsfixture::TableColour red;
    red.name = "Red";
    red.values[1] = 65535;
    const uint32_t redKey = writer.colour(red);
    tsfixture::TableColour tint;
    tint.name = "Red 40%";
    tint.tintFlag = 1;
    tint.baseColourKey = redKey;
    tint.values[8] = 40;
    const uint32_t tintKey = writer.colour(tint);
    const uint32_t cellFormat = writer.cellFormat(3, tintKey);
    const uint32_t stroke = writer.stroke(0x10000, redKey);
    writer.gridlines(true, stroke, 0, 2);
    writer.columnExtra(0);
    writer.column(4718592);
    writer.row(4718592);
    writer.cell({1, 1, 0, 0, cellFormat, {}});
    writer.tableEnd();
    return writer.bytes();
}

Element* childOfType(Element& parent, uint32_t type) {
    for (uint32_t i = 0; i < parent.GetChildCount(); ++i)
        if (parent.GetNthChild(i)->GetElementType() == type) return parent.GetNthChild(i);
    return nullptr;
}

TEST(TableBuilder, APublicationColourIsReusedAndTheRowTakesItsCell) {
    support_testing::SupportScope scope;
    tsmodule::ColourEntry red;
    red.name = "Red";
    red.model = 2;
    red.components[0] = 255;
    red.element = 555;
    scope.support().AddAttributeSet(red);

    std::unique_ptr<KTTable> table(KTTableBuilder::MakeTable(scope.support(), embedded(redTable())));
    ASSERT_TRUE(table);
    EXPECT_EQ(answer(table->GetNumberOfRows()), "int32 1");
    EXPECT_EQ(childOfType(*table, 28), nullptr);  // no colour of its own
    EXPECT_EQ(childOfType(*table, 43), nullptr);  // no fonts
    Element* strokes = childOfType(*table, 142);
    ASSERT_NE(strokes, nullptr);
    ASSERT_EQ(strokes->GetChildCount(), 1u);
    auto* stroke = dynamic_cast<MVGStroke*>(strokes->GetNthChild(0));
    ASSERT_NE(stroke, nullptr);
    EXPECT_EQ(answer(stroke->GetColorRef()), "ref 555");

    auto* builder = dynamic_cast<KTTableBuilder*>(scope.support().GetTableObjectConverter());
    ASSERT_NE(builder, nullptr);
    std::unique_ptr<KTTableRow> row(builder->NextRow());
    ASSERT_TRUE(row);
    EXPECT_EQ(answer(row->GetRowIndex()), "int32 0");
    Element* cells = childOfType(*row, 146);
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(cells->GetChildCount(), 1u);
    Element* cell = cells->GetNthChild(0);
    EXPECT_EQ(answer(dynamic_cast<MVGTableSimpleCell*>(cell)->GetTopStrokeId()),
              "ref " + std::to_string(strokes->GetNthChild(0)->GetID()));
    auto* fill = dynamic_cast<MVGFill*>(childOfType(*cell, 40));
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(answer(fill->GetColorRef()), "ref 555");
    EXPECT_EQ(answer(fill->GetTint()), "percent 40/100");
    auto* frame = dynamic_cast<MVGFrameOptions*>(childOfType(*cell, 50));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(answer(frame->GetVerticalAlignment()), "enum vertical-alignment 2");
    EXPECT_EQ(builder->NextRow(), nullptr);
    EXPECT_EQ(builder->TakeMergedCells(), nullptr);
}

TEST(TableBuilder, EachTableStartsFromEmptyMapsAndFreesThePrevious) {
    support_testing::SupportScope scope;
    std::unique_ptr<KTTable> first(KTTableBuilder::MakeTable(scope.support(), embedded(redTable())));
    TableObjectConverter* firstBuilder = scope.support().GetTableObjectConverter();
    // The same colour again is now the publication's, through the first table.
    std::unique_ptr<KTTable> second(KTTableBuilder::MakeTable(scope.support(), embedded(redTable())));
    EXPECT_NE(scope.support().GetTableObjectConverter(), firstBuilder);
    ASSERT_NE(childOfType(*first, 28), nullptr);
    EXPECT_EQ(childOfType(*second, 28), nullptr);
    auto* builder = dynamic_cast<KTTableBuilder*>(scope.support().GetTableObjectConverter());
    std::unique_ptr<KTTableRow> row(builder->NextRow());
    ASSERT_TRUE(row);
    Element* cell = childOfType(*row, 146)->GetNthChild(0);
    auto* fill = dynamic_cast<MVGFill*>(childOfType(*cell, 40));
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(answer(fill->GetColorRef()),
              "ref " + std::to_string(childOfType(*first, 28)->GetNthChild(0)->GetID()));
}

}  // namespace
