/*
 * Drives saves, commits, flushes and closes through the public calls and checks what they do to a
 * table's stored chunk and to the owners of file space. The helpers read the table's root offset
 * and the context's extent list, so one chunk can be followed as it moves between versions. The
 * remaining cases cover a save refused by a checked-out table, a close with a table still out, and
 * a memory budget far smaller than the data.
 */
#include "TableTree.h"
#include "brkvm/BRKVM32CJK.h"
#include "testing/TableFileTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace brkfs {
namespace {

using SaveCommitTest = test_files::TableFileTest;

constexpr uint16_t kCurrentSet = 0x8000;  // space the extent list leaves to the current set

// The owners of the file space at an offset.
uint16_t ownersAt(const FSContext& context, uint32_t offset) {
    // An entry covers its offset up to but not including end(), so of two adjoining runs only the
    // second claims the shared boundary.
    for (const ExtentEntry& entry : context.extents.entries()) {
        if (offset >= entry.offset && offset < entry.end()) return entry.owners;
    }
    return kCurrentSet;
}

// Opens a fresh tree on each call, so the offset is the table's present one. A tree that cannot be
// opened gives 0, which the first test rules out for its starting point.
uint32_t storedOffset(FSContext& context, uint16_t tid) {
    TableTree tree(context, tid);
    if (tree.open()) return 0;
    return tree.root().offset;
}

// A failed ASSERT here leaves only this helper, not the test that called it. The table is checked
// in again at the end because a save refuses while a chunk is pinned.
void changeFirstRecord(FSContext* context, uint16_t tid, uint32_t value) {
    FSTable* table = nullptr;
    ASSERT_EQ(FSCheckOut(context, tid, 1, &table), 0);
    void* record = nullptr;
    ASSERT_EQ(FSIxLock(table, 0, &record, nullptr), 0);
    std::memcpy(record, &value, 4);
    FSDirtyRec(table);
    ASSERT_EQ(FSCheckIn(table), 0);
}

TEST_F(SaveCommitTest, ChangedChunksGoToNewSpaceAndOldVersionsKeepTheirs) {
    create();
    const uint16_t tid = makeFilledTable(kPlainClass, 10);
    ASSERT_EQ(FSISaveCommit(context, 1, 0), 0);
    const uint32_t saved = storedOffset(*context, tid);
    ASSERT_NE(saved, 0u);

    changeFirstRecord(context, tid, 500);
    ASSERT_EQ(FSISaveCommit(context, 0, 0), 0);
    EXPECT_EQ(FSCommitted(context), 1);
    const uint32_t committed = storedOffset(*context, tid);
    EXPECT_NE(committed, saved);
    // The session moved its changed chunk elsewhere and gave up its claim here, so the saved
    // version is the only owner left.
    EXPECT_EQ(ownersAt(*context, saved), kSaved);

    changeFirstRecord(context, tid, 600);
    // The flush writes the session's chunk without changing versions, so saved, committed and
    // session data now lie in three different places.
    ASSERT_EQ(BKFlush(context, 0xFFFFFFFF), 0);
    const uint32_t session = storedOffset(*context, tid);
    EXPECT_NE(session, committed);
    EXPECT_NE(session, saved);
    EXPECT_EQ(ownersAt(*context, committed), kCommitted);
    EXPECT_EQ(ownersAt(*context, saved), kSaved);

    // The save frees what only the old versions used (the new extent list may take it at once).
    ASSERT_EQ(FSISaveCommit(context, 1, 0), 0);
    // The mask accepts two outcomes: a run that stays free reads 0, and a piece cut off for the
    // extent list is unlisted and reads kCurrentSet.
    EXPECT_EQ(ownersAt(*context, committed) & (kCommitted | kSaved), 0);
    EXPECT_EQ(ownersAt(*context, saved) & (kCommitted | kSaved), 0);
    EXPECT_EQ(FSCommitted(context), 0);
    // Nothing changed since the flush, so the save takes over the chunk where it already lies.
    EXPECT_EQ(storedOffset(*context, tid), session);
}

TEST_F(SaveCommitTest, ASaveWithATableCheckedOutChangesNothingOnDisk) {
    create();
    const uint16_t tid = makeFilledTable(kPlainClass, 10);
    saveAndReopen(L"pinned.tsf");
    FSTable* table = checkOut(tid);
    append(table, 5, 10);
    const auto path = savePath();
    const auto before = test_files::readFile(path);
    // The table is still out, so its chunk is pinned and the save stops before any chunk is
    // written.
    EXPECT_EQ(FSISaveCommit(context, 1, 0), toCode(FSError::ChunkPinned));
    EXPECT_EQ(::FSError(context), toCode(FSError::ChunkPinned));
    EXPECT_EQ(test_files::readFile(path), before);
    FSCheckIn(table);
    ASSERT_EQ(FSISaveCommit(context, 1, 0), 0);
    saveAndReopen(L"pinned2.tsf");
    table = checkOut(tid, 0);
    // The 10 saved records and the 5 appended while the save was refused are all there.
    EXPECT_EQ(FSTableSize(table), 15u);
    FSCheckIn(table);
}

TEST_F(SaveCommitTest, ClosingChecksInWhatIsStillOut) {
    create();
    FSTable* table = checkOut(makeTable(kPlainClass));
    append(table, 3);
    void* record = nullptr;
    // The record lock is left in place as well, so the close has to cope with both a lock and a
    // check-out.
    ASSERT_EQ(FSIxLock(table, 1, &record, nullptr), 0);
    EXPECT_EQ(FSFileClose(context, 0), 0);
    context = nullptr;
}

// A budget far below the data forces chunks out long before the save, and
// every record still comes back.
TEST_F(SaveCommitTest, ASmallBudgetWritesOutAndReadsBack) {
    app.memoryBudget = 4096;
    create();
    std::vector<uint16_t> tids;
    for (uint8_t tableClass : {kRidClass, kPlainClass, kByteClass}) tids.push_back(makeTable(tableClass));
    // Four rounds of 500 give each table 2000 records, and taking the tables in turn makes their
    // chunks compete for the budget.
    for (uint32_t round = 0; round < 4; ++round) {
        for (uint16_t tid : tids) {
            FSTable* table = checkOut(tid);
            append(table, 500, round * 500);
            FSCheckIn(table);
        }
    }
    // No save has run yet, so space beyond 8192 shows that chunks were already written out.
    EXPECT_GT(context->header.endOfSpace, 8192u);
    EXPECT_LE(context->memoryUsed, 4096u + 61440u);
    saveAndReopen(L"budget.tsf");
    for (uint16_t tid : tids) {
        FSTable* table = checkOut(tid, 0);
        const auto found = keys(table);
        ASSERT_EQ(found.size(), 2000u);
        // The byte stream keeps only one byte of every key.
        const bool bytes = tid == tids[2];
        for (uint32_t i = 0; i < found.size(); ++i) {
            if (bytes) {
                // Record 300, for example, is compared as 44.
                ASSERT_EQ(found[i] & 0xFF, i & 0xFF) << i;
            } else {
                ASSERT_EQ(found[i], i) << i;
            }
        }
        FSCheckIn(table);
    }
}

}  // namespace
}  // namespace brkfs
