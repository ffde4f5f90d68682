/*
 * Tests that KTRowSequence turns streams into the right rows. Each test builds bytes with
 * TableStreamWriter, or damages a sample, lets ReadTable make the first pass, and pulls rows from
 * its reader and definitions until nextRow gives nothing. secondPassReady is checked first, as the
 * rows are read from where the first pass left the reader.
 */
#include "kttables/KTRowSequence.h"

#include "kttables/KTLengths.h"
#include "marvosa/inspect/MVHost.h"
#include "support/TestDepth.h"
#include "testing/TableStreams.h"
#include "tsfixture/TableStreamWriter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using kttables::KTRowPlan;
using kttables::KTRowSequence;
using table_testing::ReadTable;
using tsfixture::TableStreamWriter;

std::vector<KTRowPlan> allRows(KTRowSequence& rows) {
    std::vector<KTRowPlan> read;
    while (auto row = rows.nextRow()) read.push_back(std::move(*row));
    return read;
}

TEST(RowSequence, AOneRowTableIsOneRowWithIndex0) {
    for (bool bigEndian : {false, true}) {
        TableStreamWriter writer(bigEndian);
        writer.columnExtra(0);
        // 4718592 is 72 * 65536, which makes one inch below.
        writer.row(4718592);
        writer.cell({1, 1, 0, 0, 0, {{u"one", {}}}});
        writer.tableEnd();
        ReadTable table(writer.bytes());
        ASSERT_TRUE(table.secondPassReady);
        KTRowSequence rows(table.reader, table.definitions);
        const std::vector<KTRowPlan> read = allRows(rows);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].index, 0);
        EXPECT_DOUBLE_EQ(kttables::roundedInches(read[0].height), 1.00);
        ASSERT_EQ(read[0].cells.size(), 1u);
        EXPECT_EQ(read[0].cells[0].text.bytes.size(), 8u);
        EXPECT_TRUE(rows.mergedCells().empty());
        // Once ended, further calls keep giving nothing.
        EXPECT_FALSE(rows.nextRow());
    }
}

TEST(RowSequence, RowsTakeTheirCellsExtrasAndMerges) {
    TableStreamWriter writer(true, "");
    // The extras are added to each stored size: row 1 is 0x10000 + 0x20000 = 0x30000 high, and
    // column 2 is 0x40000 + 0x10000 = 0x50000 wide.
    writer.columnExtra(0x10000);
    writer.rowExtra(0x20000);
    writer.column(0x30000);
    writer.column(0x40000);
    for (int16_t row = 1; row <= 3; ++row) {
        writer.row(uint32_t(row) << 16);
        writer.cell({row, 1, 0, 0, 0, {}});
        // Only row 2 spans, over 2 rows; its column span of 0 comes out as 1 in the merge.
        writer.cell({row, 2, int16_t(row == 2 ? 2 : 0), 0, 0, {}});
    }
    writer.tableEnd();
    ReadTable table(writer.bytes());
    ASSERT_TRUE(table.secondPassReady);
    KTRowSequence rows(table.reader, table.definitions);
    const std::vector<KTRowPlan> read = allRows(rows);
    ASSERT_EQ(read.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(read[i].index, i);
        EXPECT_EQ(read[i].height, uint32_t(i + 1 + 2) << 16);
        ASSERT_EQ(read[i].cells.size(), 2u);
        // Cell records count rows from 1, while plans count from 0.
        EXPECT_EQ(read[i].cells[0].plan.record.row(), i + 1);
        EXPECT_EQ(read[i].cells[0].plan.record.height(), read[i].height);
        EXPECT_EQ(read[i].cells[1].plan.record.width(), 0x50000u);
    }
    ASSERT_EQ(rows.mergedCells().size(), 1u);
    EXPECT_EQ(rows.mergedCells()[0].rowIndex, 1);
    EXPECT_EQ(rows.mergedCells()[0].rowSpan, 2);
    EXPECT_EQ(rows.mergedCells()[0].columnSpan, 1);
}

TEST(RowSequence, ATableWithoutRowsOrCutShortEndsWithWhatWasRead) {
    TableStreamWriter empty;
    empty.columnExtra(0);
    // No row record comes before the end, so not even an empty row is made.
    empty.tableEnd();
    ReadTable none(empty.bytes());
    ASSERT_TRUE(none.secondPassReady);
    KTRowSequence noRows(none.reader, none.definitions);
    EXPECT_FALSE(noRows.nextRow());

    TableStreamWriter writer;
    writer.columnExtra(0);
    writer.row(1 << 16);
    writer.cell({1, 1, 0, 0, 0, {{u"kept", {}}}});
    writer.row(2 << 16);
    writer.cell({2, 1, 0, 0, 0, {{u"lost", {}}}});
    std::string bytes = writer.bytes();
    // With no table end written and the tail cut off, the second row is closed by the end of the
    // stream.
    bytes.resize(bytes.size() - 20);
    ReadTable cut(bytes);
    ASSERT_TRUE(cut.secondPassReady);
    KTRowSequence rows(cut.reader, cut.definitions);
    const std::vector<KTRowPlan> read = allRows(rows);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].cells.size(), 1u);
    EXPECT_EQ(read[1].index, 1);
}

// Damaged streams in either order: random bytes, cuts, and random codes,
// lengths and counts written over a whole table. Every one ends, and gives
// back every block.
TEST(RowSequence, DamagedStreamsEndCleanly) {
    const std::vector<std::string> wholes = table_testing::sampleTables();
    const uint32_t liveBefore = mvhost::MemoryLiveBlocks();
    // A fixed seed repeats the same damage on each run.
    std::mt19937 random(61);
    size_t withRows = 0;
    size_t heldBlocks = 0;
    const int kStreams = testing_support::testDepth(3000, 30000);
    for (int i = 0; i < kStreams; ++i) {
        // The two samples and three kinds of damage pair up in all six ways every 6 streams.
        const std::string bytes = table_testing::damaged(wholes[i % 2], i % 3, random);
        {
            // Table and rows end with this scope, so they are destroyed before the count is
            // compared.
            ReadTable table(bytes);
            // A block lost by a stream skipped here would still show at a later check, as
            // liveBefore is fixed.
            if (!table.secondPassReady) continue;
            KTRowSequence rows(table.reader, table.definitions);
            int count = 0;
            while (rows.nextRow()) ASSERT_LT(++count, 100000) << i;
            if (count > 0) ++withRows;
            // The check below counts the table's own blocks.
            if (mvhost::MemoryLiveBlocks() > liveBefore) ++heldBlocks;
        }
        ASSERT_EQ(mvhost::MemoryLiveBlocks(), liveBefore) << i;
    }
    // Guards against a run in which the damage left nothing to read.
    EXPECT_GT(withRows, 100u);
    EXPECT_GT(heldBlocks, 100u);
}

}  // namespace
