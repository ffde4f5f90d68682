/*
 * Runs the builder on tables written in memory, some of them damaged at random, and checks the
 * elements that come out. A test opens a SupportScope, makes a table in it and then pulls rows,
 * either from the builder that the scope's support holds or through the row list state. Children
 * are found by numeric type code, and values are compared in the text form that answer gives them.
 * Two tests make a chosen allocation fail, to see that a broken build or row leaves nothing stale
 * or cut short.
 */
#include "kttables/KTTableBuilder.h"

#include "StructureTesting.h"
#include "kttables/KTTable.h"
#include "kttables/KTTableLists.h"
#include "kttables/KTTableMergeCell.h"
#include "kttables/KTTableRow.h"
#include "marvosa/MVStream.h"
#include "marvosa/host/ValueText.h"
#include "marvosa/inspect/MVHost.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "testing/SupportTesting.h"
#include "testing/TableStreams.h"
#include "tsfixture/TableStreamWriter.h"
#include "tsmodule/KTTableRowListState.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/SupportMaps.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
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
    // Ties the tint to red by key; a fill in this colour is expected to refer to red and carry the
    // 40 as its tint.
    tint.baseColourKey = redKey;
    tint.values[8] = 40;
    const uint32_t tintKey = writer.colour(tint);
    const uint32_t cellFormat = writer.cellFormat(3, tintKey);
    const uint32_t stroke = writer.stroke(0x10000, redKey);
    // The cell below names no stroke of its own, so the top stroke found on it comes from here.
    writer.gridlines(true, stroke, 0, 2);
    writer.columnExtra(0);
    writer.column(4718592);
    writer.row(4718592);
    writer.cell({1, 1, 0, 0, cellFormat, {}});
    writer.tableEnd();
    return writer.bytes();
}

// Looks at direct children only and gives the first match, or null; the parent keeps the element.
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
    // The stream has 65535 where this entry has 255, so the match depends on the components being
    // scaled before they are compared.
    red.components[0] = 255;
    // An ID set by hand: a reference to 555 further down shows that this entry was used and no new
    // colour was made.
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
    // The stroke reference in a cell made by NextRow has to name the element made earlier by
    // MakeTable, which checks that the IDs outlast the first stage.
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
    // Red is not in the support object yet, so this table makes the element, enters it and has to
    // stay alive while the second refers to it.
    std::unique_ptr<KTTable> first(KTTableBuilder::MakeTable(scope.support(), embedded(redTable())));
    // The same colour again is now the publication's, through the first table.
    // The second builder may well take the first one's freed address, so it
    // shows itself new by reading the second table from its first row (below).
    std::unique_ptr<KTTable> second(KTTableBuilder::MakeTable(scope.support(), embedded(redTable())));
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

// The story's bytes are judged by iconv: UTF-16LE, each paragraph ended by a
// carriage return.
TEST(TableBuilder, CellTextBecomesAStoryWithRunsAndAttributes) {
    TableStreamWriter writer(true, "");
    tsfixture::TableFormat format;
    format.fontReference = -2;
    format.alignment = 2;
    const uint32_t formatKey = writer.format(format);
    writer.columnExtra(0);
    writer.row(1 << 16);
    // The first paragraph changes format after one character, which gives three character runs
    // over two paragraphs: A, then bc with its carriage return, then the whole second paragraph.
    writer.cell(
        {1, 1, 0, 0, 0, {{u"Abc", {{0, formatKey}, {1, 9999}}}, {u"\u00e9t\u00e9", {{0, formatKey}}}}});
    writer.tableEnd();
    // The fonts follow the table in the stream, yet they have to be ready before the first row is
    // made.
    writer.font({"First", 0});
    writer.font({"Second", 0});
    support_testing::SupportScope scope;
    std::unique_ptr<KTTable> table(KTTableBuilder::MakeTable(scope.support(), embedded(writer.bytes())));
    Element* fonts = childOfType(*table, 43);
    ASSERT_NE(fonts, nullptr);
    ASSERT_EQ(fonts->GetChildCount(), 2u);
    auto* builder = dynamic_cast<KTTableBuilder*>(scope.support().GetTableObjectConverter());
    std::unique_ptr<KTTableRow> row(builder->NextRow());
    ASSERT_TRUE(row);
    Element* cell = childOfType(*row, 146)->GetNthChild(0);
    Element* parent = childOfType(*cell, 121);
    ASSERT_NE(parent, nullptr);
    Element* child = childOfType(*parent, 21);
    ASSERT_NE(child, nullptr);

    Value* stream = dynamic_cast<MVGChildStory*>(child)->GetTextStream();
    ASSERT_NE(stream, nullptr);
    const mvhost::ValueText text = mvhost::valueText(*stream, {});
    // GetTextStream gives the caller a value to delete, so its bytes are copied out first.
    delete stream;
    ASSERT_TRUE(text.stream);
    // Each paragraph is three characters and a carriage return at two bytes each: 2 x 4 x 2 = 16.
    EXPECT_EQ(text.stream->size(), 16u);
    testing_support::TempDir folder(L"celltext");
    testing_support::writeFileBytes(folder / L"cell.txt", *text.stream);
    const testing_support::HostToolResult decoded = testing_support::runHostTool(
        "iconv -f UTF-16LE -t UTF-8 " + testing_support::hostPath(folder / L"cell.txt"));
    EXPECT_EQ(decoded.exitCode, 0);
    EXPECT_EQ(decoded.output, "Abc\r\xC3\xA9t\xC3\xA9\r");

    Element* paragraphs = childOfType(*child, 118);
    Element* characters = childOfType(*child, 18);
    ASSERT_TRUE(paragraphs && characters);
    ASSERT_EQ(paragraphs->GetChildCount(), 2u);
    auto* second = dynamic_cast<MVGParagraphRun*>(paragraphs->GetNthChild(1));
    // Indexes count bytes, and the end is the last byte of the run: the first paragraph fills 0 to
    // 7, the second 8 to 15.
    EXPECT_EQ(answer(second->GetStartIndex()), "uint32 8");
    EXPECT_EQ(answer(second->GetEndIndex()), "uint32 15");
    auto* attributes = dynamic_cast<MVGParagraphAttributes*>(paragraphs->GetNthChild(0)->GetNthChild(0));
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(answer(attributes->GetAlignment()), "enum alignment 2");

    ASSERT_EQ(characters->GetChildCount(), 3u);
    auto* styled = dynamic_cast<MVGCharacterAttributes*>(characters->GetNthChild(0)->GetNthChild(0));
    ASSERT_NE(styled, nullptr);
    EXPECT_EQ(answer(styled->GetFont()), "ref " + std::to_string(fonts->GetNthChild(1)->GetID()));
    // Format 9999 is unknown: its run is made without attributes.
    EXPECT_EQ(characters->GetNthChild(1)->GetChildCount(), 0u);
    // This run covers bc and the carriage return, bytes 2 to 7.
    EXPECT_EQ(answer(dynamic_cast<MVGCharacterRun*>(characters->GetNthChild(1))->GetEndIndex()), "uint32 7");
}

// A build that fails once its colours are entered must take them out again:
// the next table with the same colours would name elements that were freed.
TEST(TableBuilder, AFailedBuildLeavesNoColourForTheNextTable) {
    const std::string bytes = redTable();
    uint32_t failures = 0;
    bool built = false;
    // Each round lets the build get one allocation further before it fails, until one gets
    // through; the bound of 1000 only stops a loop that never would.
    for (uint32_t failAt = 1; !built && failAt < 1000; ++failAt) {
        support_testing::SupportScope scope;
        // Made before the failure is armed, so that only allocations inside MakeTable are counted.
        std::unique_ptr<EmbeddedTableStream> stream = embedded(bytes);
        std::unique_ptr<KTTable> failing;
        mvhost::FailAllocationAt(failAt);
        try {
            failing.reset(KTTableBuilder::MakeTable(scope.support(), std::move(stream)));
        } catch (const Exception&) {
            ++failures;
        }
        // Turned off before anything else is made, or the second build could fail too.
        mvhost::FailAllocationAt(0);
        built = failing != nullptr;
        // A table that was built keeps its colours while it lives; this one
        // is dropped here.
        failing.reset();
        // The colour element has just been freed, so its entry has to go as well; otherwise the
        // build below would take up its ID and make no colour list.
        if (built) scope.support().ForgetAttributeSetsFrom(0);

        std::unique_ptr<KTTable> table(KTTableBuilder::MakeTable(scope.support(), embedded(bytes)));
        ASSERT_TRUE(table) << failAt;
        Element* colours = childOfType(*table, 28);
        ASSERT_NE(colours, nullptr) << failAt;
        ASSERT_EQ(colours->GetChildCount(), 1u) << failAt;  // the tint is of it
        Element* strokes = childOfType(*table, 142);
        ASSERT_NE(strokes, nullptr) << failAt;
        EXPECT_EQ(answer(dynamic_cast<MVGStroke*>(strokes->GetNthChild(0))->GetColorRef()),
                  "ref " + std::to_string(colours->GetNthChild(0)->GetID()))
            << failAt;
        scope.support().SetTableObjectConverter(nullptr);
    }
    EXPECT_TRUE(built);
    EXPECT_GT(failures, 0u);
}

// A cell's text that cannot be held whole fails the row; no story stands for
// less text than the cell has.
TEST(TableBuilder, ACellTextIsHeldWholeOrTheRowFails) {
    TableStreamWriter writer;
    writer.columnExtra(0);
    writer.row(1 << 16);
    const std::u16string longText(3000, u'x');
    writer.cell({1, 1, 0, 0, 0, {{longText, {}}}});
    writer.tableEnd();
    const std::string bytes = writer.bytes();
    uint32_t rows = 0;
    uint32_t failures = 0;
    for (uint32_t failAt = 1; failAt < 400; ++failAt) {
        support_testing::SupportScope scope;
        std::unique_ptr<KTTable> table(KTTableBuilder::MakeTable(scope.support(), embedded(bytes)));
        auto* builder = dynamic_cast<KTTableBuilder*>(scope.support().GetTableObjectConverter());
        ASSERT_NE(builder, nullptr);
        std::unique_ptr<KTTableRow> row;
        mvhost::FailAllocationAt(failAt);
        try {
            row.reset(builder->NextRow());
        } catch (const Exception&) {
            ++failures;
        }
        mvhost::FailAllocationAt(0);
        // The builder goes before the row is looked at, so the row's text must not depend on it.
        scope.support().SetTableObjectConverter(nullptr);
        if (!row) continue;
        ++rows;
        Element* cell = childOfType(*row, 146)->GetNthChild(0);
        Element* child = childOfType(*childOfType(*cell, 121), 21);
        ASSERT_NE(child, nullptr) << failAt;
        Value* stream = dynamic_cast<MVGChildStory*>(child)->GetTextStream();
        ASSERT_NE(stream, nullptr) << failAt;
        const mvhost::ValueText text = mvhost::valueText(*stream, {});
        delete stream;
        ASSERT_TRUE(text.stream) << failAt;
        // The expected size is 3000 characters and a carriage return at two bytes each, 6002 in
        // all.
        EXPECT_EQ(text.stream->size(), 2u * (longText.size() + 1)) << failAt;
    }
    // Both outcomes have to occur: early failures stop the row, and a late one lets it through
    // whole.
    EXPECT_GT(rows, 0u);
    EXPECT_GT(failures, 0u);
}

// Damaged streams through the whole conversion: every table, row and merged
// cell list is made and freed, and every block comes back.
TEST(TableBuilder, DamagedStreamsConvertWithoutLosingABlock) {
    const std::vector<std::string> wholes = table_testing::sampleTables();
    // A fixed seed gives the same damage on every run, so a stream reported by number can be made
    // again.
    std::mt19937 random(4143);
    size_t rows = 0;
    size_t merges = 0;
    // Counted outside the block, so that the scope and its last builder are gone when the count is
    // compared.
    const uint32_t liveBefore = mvhost::MemoryLiveBlocks();
    {
        support_testing::SupportScope scope;
        const int kStreams = testing_support::testDepth(2000, 20000);
        for (int i = 0; i < kStreams; ++i) {
            // The remainders by 2 and 3 pair up differently for six rounds, so both sample tables
            // meet all three values of the second argument.
            const std::string bytes = table_testing::damaged(wholes[i % 2], i % 3, random);
            std::unique_ptr<KTTable> table(KTTableBuilder::MakeTable(scope.support(), embedded(bytes)));
            // A damaged stream still has to give a table, since MakeTable goes on with whatever
            // definitions it could read.
            ASSERT_TRUE(table);
            auto* builder = dynamic_cast<KTTableBuilder*>(scope.support().GetTableObjectConverter());
            ASSERT_NE(builder, nullptr);
            // Each row is held by a temporary and freed as soon as the condition is tested; the
            // limit inside catches a builder that never runs out of rows.
            for (int n = 0; std::unique_ptr<KTTableRow>(builder->NextRow()); ++n) {
                ASSERT_LT(n, 100000) << i;
                ++rows;
            }
            if (std::unique_ptr<KTTableMergeCellList>(builder->TakeMergedCells())) ++merges;
        }
        scope.support().SetTableObjectConverter(nullptr);
    }
    // These floors show that enough damaged streams still reached rows and merged cells for the
    // block count to mean something.
    EXPECT_GT(rows, 500u);
    EXPECT_GT(merges, 100u);
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), liveBefore);
}

// The pull engine's view: the row list, each row in turn, then the merged
// cells once; a table without merges has no merged-cell state.
TEST(TableBuilder, TheRowListStateServesRowsThenMergedCells) {
    for (bool merges : {true, false}) {
        TableStreamWriter writer;
        writer.columnExtra(0);
        for (int16_t row = 1; row <= 3; ++row) {
            writer.row(1 << 16);
            // Only the second row's cell gets the 2, which makes it a merged cell in the first
            // round.
            writer.cell({row, 1, 0, int16_t(merges && row == 2 ? 2 : 0), 0, {}});
        }
        writer.tableEnd();
        support_testing::SupportScope scope;
        std::unique_ptr<KTTable> table(KTTableBuilder::MakeTable(scope.support(), embedded(writer.bytes())));
        KTTableRowListState state;
        state.Init();
        std::vector<structure_testing::ElementPtr> elements;
        structure_testing::walkState(state, elements);
        std::vector<uint32_t> types;
        for (const auto& element : elements) types.push_back(element ? element->GetElementType() : 0);
        std::vector<uint32_t> expected{151, 150, 150, 150};
        if (merges) expected.push_back(148);
        EXPECT_EQ(types, expected) << merges;
        // Element 0 is the row list, so element 3 is the third row, whose index counts from zero.
        EXPECT_EQ(answer(dynamic_cast<MVGTableRow*>(elements[3].get())->GetRowIndex()), "int32 2");
    }
}

}  // namespace
