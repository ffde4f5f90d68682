/*
 * Drives the table functions of the storage library through their exported calls and checks the
 * answers, the records and, where it matters, how the records lie in chunks. A test first calls
 * create() for a file, makes tables, checks them out into handles and fills them with records
 * whose first four bytes are a running key. After each change the keys are read back and compared
 * with the expected list, so lost, doubled or misplaced records show at once. Chunk layout is read
 * past the handles, by opening a TableTree on the same context. Handles go back before a file is
 * saved and reopened, and tables are then checked out again by TID.
 */
#include "ChunkCache.h"
#include "TableTree.h"
#include "testing/TableFileTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <numeric>
#include <utility>
#include <vector>

namespace brkfs {
namespace {

using TablesTest = test_files::TableFileTest;

// The record counts of a table's chunks in index order; one entry for a one-chunk table.
std::vector<uint32_t> chunkCounts(FSContext& context, uint16_t tid) {
    // A tree or index that cannot be opened gives an empty vector, which no expected layout
    // matches, so the failure shows in the caller's comparison.
    TableTree tree(context, tid);
    std::vector<uint32_t> counts;
    if (tree.open()) return counts;
    // A one-chunk table has no index to walk; its count stands in the root record itself.
    if (!tree.twoLevel()) return {tree.root().count};
    uint16_t index = 0;
    if (tree.lockIndex(index)) return counts;
    // The index records are read only while the index chunk is locked, so every count is copied
    // out before the unlock.
    for (uint32_t i = 0; i < context.cache[index].count; ++i)
        counts.push_back(tree.indexRecords(index)[i].count);
    static_cast<void>(context.cache.unlock(index, false));
    return counts;
}

// The keys a table should hold after one append: iota(3, 7) gives 7, 8, 9.
std::vector<uint32_t> iota(uint32_t count, uint32_t first = 0) {
    std::vector<uint32_t> values(count);
    std::iota(values.begin(), values.end(), first);
    return values;
}

TEST_F(TablesTest, LockingTheLastRecord) {
    create();
    FSTable* table = checkOut(makeTable(kPlainClass));
    void* record = nullptr;
    // An empty table has no last record, so even kFSLastRIX is out of range, and the record
    // pointer stays null.
    EXPECT_EQ(FSIxLock(table, kFSLastRIX, &record, nullptr), toCode(FSError::RIXOutOfRange));
    EXPECT_EQ(record, nullptr);
    EXPECT_EQ(FSIxLockQuiet(table, 0), nullptr);
    // The leading colons are needed: inside brkfs the plain name FSError means the error
    // enumeration, not the exported function. FSIxLockQuiet returns only a pointer, so its code
    // has to be asked of the handle.
    EXPECT_EQ(::FSError(table), toCode(FSError::RIXOutOfRange));

    append(table, 1000);
    void* end = nullptr;
    ASSERT_EQ(FSIxLock(table, kFSLastRIX, &record, &end), 0);
    // kFSLastRIX is resolved to a real position: with 1000 records the handle reports 999, not the
    // marker.
    EXPECT_EQ(FSxGetCurrent(table), 999u);
    EXPECT_EQ(*static_cast<uint32_t*>(record), 999u);
    // For the last record the end lies one plain record, 16 bytes, past its start.
    EXPECT_EQ(static_cast<uint8_t*>(end), static_cast<uint8_t*>(record) + 16);
    EXPECT_EQ(FSLockNext(table), nullptr);
    EXPECT_EQ(::FSError(table), toCode(FSError::RIXOutOfRange));
    // Positions count from 0, so 1000 is the first one past 1000 records.
    EXPECT_EQ(FSIxLock(table, 1000, &record, nullptr), toCode(FSError::RIXOutOfRange));
    EXPECT_EQ(FSCheckIn(table), 0);
}

TEST_F(TablesTest, FillPtrRanges) {
    create();
    FSTable* table = checkOut(makeTable(kPlainClass));
    append(table, 600);
    std::vector<uint8_t> buffer(600 * 16);
    struct Case {
        uint32_t first, count;
        uint16_t code;
    };
    // The edges of a 600-record table: 590 + 10 ends exactly at 600, while 590 + 11 is one too
    // many. The last case wraps, as 0xFFFFFFFF + 2 is 1 in 32 bits, so a check on the bare sum
    // would let it through. An empty range is refused as well.
    const Case cases[] = {
        {0, 0, toCode(FSError::RIXOutOfRange)},
        {0, 600, 0},
        {590, 10, 0},
        {590, 11, toCode(FSError::RIXOutOfRange)},
        {0xFFFFFFFF, 2, toCode(FSError::RIXOutOfRange)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FSFillPtr(table, c.first, c.count, buffer.data()), c.code) << c.first << "+" << c.count;
        // A refused range promises nothing about the buffer, so only the filled ones are compared.
        if (c.code != 0) continue;
        for (uint32_t i = 0; i < c.count; ++i) {
            uint32_t key = 0;
            std::memcpy(&key, &buffer[i * 16], 4);
            ASSERT_EQ(key, c.first + i);
        }
    }
    FSCheckIn(table);
}

TEST_F(TablesTest, OverflowingOneChunkMakesTheTableTwoLevel) {
    create();
    const uint16_t tid = makeTable(kPlainClass);
    FSTable* table = checkOut(tid);
    append(table, 100);
    EXPECT_EQ(chunkCounts(*context, tid), std::vector<uint32_t>{100});
    append(table, 600, 100);
    // A chunk of this class takes at most 256 records, so 600 need three, filled evenly with 200
    // each. The first chunk keeps its 100 and is not topped up.
    EXPECT_EQ(chunkCounts(*context, tid), (std::vector<uint32_t>{100, 200, 200, 200}));
    EXPECT_EQ(keys(table), iota(700));

    // Inside a full chunk the insert splits it.
    void* record = nullptr;
    // Position 150 falls in the second chunk, which holds records 100 to 299; its 200 and the new
    // 100 would make 300, more than the 256 allowed.
    ASSERT_EQ(FSIAddLock(table, 150, 100, 0, &record), 0);
    EXPECT_EQ(FSxGetCurrent(table), 150u);
    // The added records start with a zero key; filling them is left to the caller.
    EXPECT_EQ(*static_cast<uint32_t*>(record), 0u);
    FSUnlock(table);
    const auto counts = chunkCounts(*context, tid);
    // Where the split falls is left open: only the total of 800 and the limit for each chunk must
    // hold.
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0u), 800u);
    for (uint32_t count : counts) EXPECT_LE(count, 256u);
    EXPECT_EQ(FSTableSize(table), 800u);

    // One piece is refused when it cannot fit one chunk.
    EXPECT_EQ(FSIAddLock(table, 0, 257, 1, nullptr), toCode(FSError::NotInOnePiece));
    // The refusal comes before anything is added, so the size is still 800.
    EXPECT_EQ(FSTableSize(table), 800u);
    FSCheckIn(table);
}

TEST_F(TablesTest, DeletingBackMergesOnlyWithAFillThreshold) {
    create();
    struct Case {
        uint8_t tableClass;
        bool merges;
    };
    // Both classes go through the same deletion, so the different layout afterwards comes from the
    // class alone.
    for (const Case c : {Case{kRidClass, true}, Case{kPlainClass, false}}) {
        const uint16_t tid = makeTable(c.tableClass);
        FSTable* table = checkOut(tid);
        append(table, 1000);
        ASSERT_GT(chunkCounts(*context, tid).size(), 1u);
        // Takes records 5 to 994 of 1000, which leaves five at each end, from different chunks.
        ASSERT_EQ(FSIRecOps(table, kFSRecDelete, 5, 990, nullptr, 0), 0);
        EXPECT_EQ(FSTableSize(table), 10u);
        EXPECT_EQ(keys(table), (std::vector<uint32_t>{0, 1, 2, 3, 4, 995, 996, 997, 998, 999}));
        if (c.merges) {
            EXPECT_EQ(chunkCounts(*context, tid), std::vector<uint32_t>{10});
        } else {
            EXPECT_GT(chunkCounts(*context, tid).size(), 1u);
        }
        // Ten records are left and 5 + 6 reaches 11. A range past the end is a BadArgument here,
        // not the RIXOutOfRange that locking and filling give.
        EXPECT_EQ(FSIRecOps(table, kFSRecDelete, 5, 6, nullptr, 0), toCode(FSError::BadArgument));
        FSCheckIn(table);
    }
}

TEST_F(TablesTest, HandleChecks) {
    create();
    // Readable memory that was never handed out by FSCheckOut; the library must tell it from a
    // handle by looking, not by a null check.
    uint8_t notAHandle[64] = {};
    EXPECT_EQ(FSCheckIn(reinterpret_cast<FSTable*>(notAHandle)), toCode(FSError::NotAHandle));
    EXPECT_EQ(FSCheckIn(nullptr), toCode(FSError::NotAHandle));
    FSTable* table = checkOut(makeTable(kPlainClass));
    ASSERT_EQ(FSCheckIn(table), 0);
    // A handle once checked in is no handle any more.
    EXPECT_EQ(FSCheckIn(table), toCode(FSError::NotAHandle));

    // Mode 0 checks out for reading only, so the insert below is refused although the table
    // exists.
    FSTable* reader = checkOut(FSRootTable(context), 0);
    EXPECT_EQ(FSIAddLock(reader, 0, 1, 0, nullptr), toCode(FSError::NotWritable));
    FSCheckIn(reader);
    EXPECT_EQ(FSCheckOut(context, 77, 1, &table), toCode(FSError::NoSuchTable));
    // The variable still held the handle checked in above, so null here shows that a failed
    // check-out clears its output.
    EXPECT_EQ(table, nullptr);
    // TID 0xFFFF names no table; the library's own directory is not handed out.
    EXPECT_EQ(FSCheckOut(context, 0xFFFF, 0, &table), toCode(FSError::NoSuchTable));
    EXPECT_EQ(table, nullptr);
}

TEST_F(TablesTest, RIDsAreHandedOutAndFound) {
    create();
    // Each class has its own RID counter: taking 1 for the plain class does not move the RID
    // class, whose first record below also gets 1.
    EXPECT_EQ(FSAllocRID(context, kPlainClass), 1u);
    // The function returns the RID itself and has no room for an error code, so all bits set
    // stands for failure.
    EXPECT_EQ(FSAllocRID(nullptr, kPlainClass), 0xFFFFFFFFu);
    FSTable* table = checkOut(makeTable(kRidClass));
    append(table, 300);
    EXPECT_EQ(RIX2RID(table, 0), 1u);
    EXPECT_EQ(RIX2RID(table, 299), 300u);
    // The 300 records got RIDs 1 to 300 in order, so RID 123 is at position 122.
    EXPECT_EQ(RID2RIX(table, 123), 122u);
    EXPECT_EQ(RID2RIX(table, 5000), 0xFFFFFFFFu);
    EXPECT_EQ(::FSError(table), toCode(FSError::RIDNotFound));

    // A record given a RID above the counter raises it.
    void* record = nullptr;
    ASSERT_EQ(FSIxLock(table, 0, &record, nullptr), 0);
    const uint32_t high = 9000;
    // In this class the RID follows the four-byte key, at offset 4.
    std::memcpy(static_cast<uint8_t*>(record) + 4, &high, 4);
    FSDirtyRec(table);
    FSUnlock(table);
    // The counter stood at 300 after the append; raised to the 9000 found in the table, it hands
    // out 9001 next.
    EXPECT_EQ(FSBumpRIDCounter(table), 0);
    EXPECT_EQ(FSAllocRID(context, kRidClass), 9001u);
    FSCheckIn(table);
}

TEST_F(TablesTest, MakingAndDestroyingTables) {
    create();
    EXPECT_EQ(FSTableCount(context), 0);
    uint16_t tid = 0;
    // Classes 0 to 3 are the fixed ones of every file, so an application cannot make a table of
    // class 3.
    EXPECT_EQ(FSMakeTable(context, 3, &tid), toCode(FSError::WrongClass));
    // A failed call overwrites the TID with 0xFFFF, which names no table, so the 0 set above
    // cannot be taken for the root.
    EXPECT_EQ(tid, 0xFFFF);
    EXPECT_EQ(FSMakeTable(context, 7, &tid), toCode(FSError::WrongClass));

    const uint16_t root = makeTable(kPlainClass);
    // The first table made gets TID 0 and becomes the root.
    EXPECT_EQ(root, 0);
    EXPECT_EQ(FSRootTable(context), root);
    const uint16_t second = makeTable(kRidClass);
    const uint16_t third = makeTable(kByteClass);
    EXPECT_EQ(FSTableCount(context), 3);

    FSTable* table = checkOut(second);
    append(table, 700);
    EXPECT_EQ(FSDestroyTable(context, second), toCode(FSError::TableCheckedOut));
    FSCheckIn(table);
    EXPECT_EQ(FSDestroyTable(context, root), toCode(FSError::RootTable));
    ASSERT_EQ(FSDestroyTable(context, second), 0);
    // Starts at 9 so that the 0 expected after the failed call can only have been written by it.
    uint8_t tableClass = 9;
    EXPECT_EQ(FSTableClass(context, second, &tableClass), toCode(FSError::NoSuchTable));
    EXPECT_EQ(tableClass, 0);
    EXPECT_EQ(FSTableClass(context, third, &tableClass), 0);
    EXPECT_EQ(tableClass, kByteClass);

    // The first unused entry is taken again before the directory grows.
    EXPECT_EQ(makeTable(kByteClass), second);
    // With the freed entry used up, the next table extends the directory: TIDs 0 to 2 are taken,
    // so it gets 3.
    EXPECT_EQ(makeTable(kByteClass), 3);
    EXPECT_EQ(FSTableCount(context), 4);
}

TEST_F(TablesTest, ManyTablesMakeTheDirectoryTwoLevel) {
    create();
    for (int i = 0; i < 300; ++i) ASSERT_EQ(makeTable(kPlainClass), i);
    // The directory is kept as a table of its own, so its chunks can be counted in the same way
    // through its reserved TID.
    EXPECT_GT(chunkCounts(*context, TableTree::kDirectory).size(), 1u);
    // The last TID has its entry at the far end of the directory, so finding it again after the
    // reopen goes through the directory's index.
    FSTable* table = checkOut(299);
    append(table, 3, 7);
    FSCheckIn(table);
    saveAndReopen(L"tables.tsf");
    EXPECT_EQ(FSTableCount(context), 300);
    table = checkOut(299, 0);
    EXPECT_EQ(keys(table), iota(3, 7));
    FSCheckIn(table);
}

TEST_F(TablesTest, CopiesAndMovesBetweenAndWithinTables) {
    create();
    FSTable* source = checkOut(makeTable(kPlainClass));
    FSTable* target = checkOut(makeTable(kPlainClass));
    FSTable* other = checkOut(makeTable(kRidClass));
    append(source, 10);
    append(target, 3, 100);
    EXPECT_EQ(FSIRecOps(source, kFSRecCopy, 2, 3, target, 1), 0);
    EXPECT_EQ(keys(target), (std::vector<uint32_t>{100, 2, 3, 4, 101, 102}));
    // Both bits together make a move, and kFSLastRIX as a target means behind the last record.
    EXPECT_EQ(FSIRecOps(source, kFSRecCopy | kFSRecDelete, 0, 2, target, kFSLastRIX), 0);
    EXPECT_EQ(keys(source), iota(8, 2));
    EXPECT_EQ(keys(target), (std::vector<uint32_t>{100, 2, 3, 4, 101, 102, 0, 1}));
    // Within one table, forward.
    EXPECT_EQ(FSIRecOps(source, kFSRecCopy | kFSRecDelete, 0, 2, source, 5), 0);
    // The target position counts the records as they stood before the move: 5 was the place of key
    // 7, so 2 and 3 land just before 7 and end at positions 3 and 4.
    EXPECT_EQ(keys(source), (std::vector<uint32_t>{4, 5, 6, 2, 3, 7, 8, 9}));
    EXPECT_EQ(FSIRecOps(source, kFSRecCopy, 0, 1, other, 0), toCode(FSError::WrongClass));
    FSTable* reader = checkOut(FSRootTable(context), 0);
    void* record = nullptr;
    // The root is the first table made, the one source is open on. A lock through this second
    // handle is enough to refuse a copy that only reads from source.
    ASSERT_EQ(FSIxLock(reader, 0, &record, nullptr), 0);
    EXPECT_EQ(FSIRecOps(source, kFSRecCopy, 0, 1, target, 0), toCode(FSError::Locked));
    FSCheckIn(reader);
    FSCheckIn(source);
    FSCheckIn(target);
    FSCheckIn(other);
}

// Gets the address of a record, whose first four bytes are the key; nonzero selects it. The
// calling convention has to match FSRecordPredicate.
int __cdecl oddKey(void* record) { return *static_cast<uint32_t*>(record) % 2; }

TEST_F(TablesTest, ListOperationsFollowThePredicate) {
    create();
    FSTable* source = checkOut(makeTable(kRidClass));
    FSTable* target = checkOut(makeTable(kRidClass));
    append(source, 10);
    // The ten source records used RIDs 1 to 10, so the five copies start at 11.
    EXPECT_EQ(FSCopyList(source, oddKey, target, 0, 0), 0);
    EXPECT_EQ(keys(target), (std::vector<uint32_t>{1, 3, 5, 7, 9}));
    // A plain copy keeps the fresh RIDs of the insert.
    EXPECT_EQ(RIX2RID(target, 0), 11u);
    // Added behind the five copies, the moved records begin at position 5. The first of them has
    // key 1, which was the second record of source and so carries RID 2.
    EXPECT_EQ(FSMoveList(source, oddKey, target, kFSLastRIX, 0), 0);
    EXPECT_EQ(keys(source), (std::vector<uint32_t>{0, 2, 4, 6, 8}));
    // A move keeps the records' own RIDs.
    EXPECT_EQ(RIX2RID(target, 5), 2u);
    // By now target holds the odd keys twice and nothing else, so the deletion empties it.
    EXPECT_EQ(FSDelList(target, oddKey, 0), 0);
    EXPECT_EQ(FSTableSize(target), 0u);
    // A missing predicate is answered with a code of the virtual-memory library, not with one of
    // FSError's.
    EXPECT_EQ(FSDelList(target, nullptr, 0), toCode(brkvm::VMError::NoMemory));
    EXPECT_EQ(FSCopyList(source, oddKey, nullptr, 0, 0), toCode(FSError::NoDestination));

    // Moving onto the same handle gives back the RIDs the insert used.
    const uint32_t before = FSAllocRID(context, kRidClass);
    // Keys 21 and 22 take the RIDs before + 1 and before + 2.
    append(source, 2, 21);
    EXPECT_EQ(FSMoveList(source, oddKey, source, 0, 0), 0);
    EXPECT_EQ(keys(source), (std::vector<uint32_t>{21, 0, 2, 4, 6, 8, 22}));
    // Only key 21 was moved. Had the RID used by its insert been kept, the next one would be
    // before + 4.
    EXPECT_EQ(FSAllocRID(context, kRidClass), before + 3);
    FSCheckIn(source);
    FSCheckIn(target);
}

int __cdecl fifthKey(void* record) { return *static_cast<uint32_t*>(record) % 5 == 0; }

// A table has room for as many chunks as one index chunk holds. With one
// record a chunk, two tables near that room refuse whatever would pass it, and
// lose nothing: a move makes its copies before its originals go.
TEST_F(TablesTest, OperationsPastAFullIndexAreRefusedWithNothingLost) {
    // Has to be set before create(), so that the file knows the fourth application class, the one
    // with a single record a chunk.
    app.classCount = 4;
    create();
    constexpr uint32_t kRoom = TSFileHeader::kLargestChunk / sizeof(IndexRecord);
    // Leaves room for 500 more chunks, so adding 600 records must fail. The list operations take
    // every fifth key, so they are refused only as long as a fifth of kHeld is also more than 500.
    constexpr uint32_t kHeld = kRoom - 500;
    const uint16_t tids[] = {makeFilledTable(kOneRecordClass, kHeld),
                             makeFilledTable(kOneRecordClass, kHeld, 100000)};
    FSTable* a = checkOut(tids[0]);
    FSTable* b = checkOut(tids[1]);
    const std::vector<uint32_t> held[] = {keys(a), keys(b)};
    ASSERT_EQ(held[0], iota(kHeld));
    // The operations run one after the other on the same two tables, so each relies on the one
    // before having changed nothing. The moves within one table belong here too: their copies need
    // room while the originals still stand.
    const std::pair<const char*, std::function<uint16_t()>> operations[] = {
        {"insert", [&] { return FSIAddLock(a, 0, 600, 0, nullptr); }},
        {"range copy", [&] { return FSIRecOps(a, kFSRecCopy, 0, 600, b, 10); }},
        {"range move", [&] { return FSIRecOps(a, kFSRecCopy | kFSRecDelete, 0, 600, b, 10); }},
        {"range move within", [&] { return FSIRecOps(a, kFSRecCopy | kFSRecDelete, 0, 600, a, 900); }},
        {"list copy", [&] { return FSCopyList(a, fifthKey, b, 10, 0); }},
        {"list move", [&] { return FSMoveList(a, fifthKey, b, 10, 0); }},
        {"list move within", [&] { return FSMoveList(a, fifthKey, a, 10, 0); }},
    };
    for (const auto& [name, operation] : operations) {
        EXPECT_EQ(operation(), toCode(FSError::ChunkTooLarge)) << name;
        EXPECT_EQ(keys(a), held[0]) << name;
        EXPECT_EQ(keys(b), held[1]) << name;
    }
    FSCheckIn(a);
    FSCheckIn(b);
    // Comparing again after a reopen shows that nothing a refused operation wrote on its way has
    // reached the file.
    saveAndReopen(L"full.tsf");
    for (int i = 0; i < 2; ++i) {
        FSTable* table = checkOut(tids[i]);
        EXPECT_EQ(keys(table), held[i]) << "table " << i << " reopened";
        FSCheckIn(table);
    }
}

TEST_F(TablesTest, AddingFromMemory) {
    create();
    FSTable* table = checkOut(makeTable(kPlainClass));
    std::vector<uint8_t> records(5 * 16);
    for (uint32_t i = 0; i < 5; ++i) std::memcpy(&records[i * 16], &i, 4);
    EXPECT_EQ(FSIAddPtr(table, 0, 5, 0, records.data()), 0);
    // Adding at position 2 parts the first five records: 0, 1, then the new 0 to 4, then 2, 3, 4.
    EXPECT_EQ(FSIAddPtr(table, 2, 5, 0, records.data()), 0);
    EXPECT_EQ(keys(table), (std::vector<uint32_t>{0, 1, 0, 1, 2, 3, 4, 2, 3, 4}));
    // With replace set, the ten records held so far give way to the five passed in.
    EXPECT_EQ(FSIAddPtr(table, 0, 5, 1, records.data()), 0);
    EXPECT_EQ(keys(table), iota(5));
    EXPECT_EQ(FSIAddPtr(table, 0, 1, 0, nullptr), toCode(FSError::NoRecords));

    void* memory = nullptr;
    // Copies records 1 to 3 into global memory, which the caller owns.
    ASSERT_EQ(FSBuildHandle(table, 1, 3, &memory), 0);
    EXPECT_EQ(FSIAddHandle(table, kFSLastRIX, 3, 0, memory), 0);
    // FSIAddHandle copies out of the memory and does not take it over, so it is still freed here.
    GlobalFree(static_cast<HGLOBAL>(memory));
    EXPECT_EQ(keys(table), (std::vector<uint32_t>{0, 1, 2, 3, 4, 1, 2, 3}));
    FSCheckIn(table);

    FSTable* rids = checkOut(makeTable(kRidClass));
    // Records of a class with RIDs cannot be added from memory; the call is refused whatever the
    // buffer holds.
    EXPECT_EQ(FSIAddPtr(rids, 0, 1, 0, records.data()), toCode(FSError::RecordsHaveRIDs));
    FSCheckIn(rids);
}

TEST_F(TablesTest, ChunkByChunkAndBackwards) {
    create();
    FSTable* table = checkOut(makeTable(kPlainClass));
    append(table, 700);
    // Stepping needs a locked record to start from.
    EXPECT_EQ(FSINextChunk(table), nullptr);
    EXPECT_EQ(::FSError(table), toCode(FSError::NothingLocked));
    void* record = nullptr;
    ASSERT_EQ(FSIxLock(table, 0, &record, nullptr), 0);
    // Starts at 1 because the lock on record 0 already stands in the first chunk.
    uint32_t chunks = 1;
    while (FSINextChunk(table)) ++chunks;
    // Chunks left without records are stepped over.
    const auto counts = chunkCounts(*context, 0);
    EXPECT_EQ(chunks, counts.size() - std::count(counts.begin(), counts.end(), 0u));
    ASSERT_EQ(FSIxLock(table, 699, &record, nullptr), 0);
    // Lowered before each comparison, so the first step back from 699 must give 698. The check for
    // 0 after the loop catches a walk that stops early.
    uint32_t expected = 699;
    while ((record = FSLockPrev(table)) != nullptr) ASSERT_EQ(*static_cast<uint32_t*>(record), --expected);
    EXPECT_EQ(expected, 0u);
    FSCheckIn(table);
}

// The newest handle takes a shorter road to the next record than an older
// one; both must give every record once, in order, across the chunks.
TEST_F(TablesTest, StepsOnThroughOlderAndNewerHandlesAlike) {
    create();
    const uint16_t tid = makeFilledTable(kPlainClass, 700);
    ASSERT_GT(chunkCounts(*context, tid).size(), 2u);
    FSTable* older = checkOut(tid, 0);
    FSTable* newer = checkOut(tid, 0);
    void* record = nullptr;
    ASSERT_EQ(FSIxLock(older, 0, &record, nullptr), 0);
    ASSERT_EQ(FSIxLock(newer, 0, &record, nullptr), 0);
    // Both lists start with key 0, since record 0 is already locked and the first step gives
    // record 1. Index 0 is the older handle, index 1 the newer.
    std::vector<uint32_t> seen[2] = {{0}, {0}};
    bool more = true;
    while (more) {
        more = false;
        // The handles take turns, so each step of one comes between two steps of the other.
        for (FSTable* table : {older, newer}) {
            if (!(record = FSLockNext(table))) continue;
            EXPECT_EQ(::FSError(table), 0);
            seen[table == newer].push_back(*static_cast<uint32_t*>(record));
            more = true;
        }
    }
    for (FSTable* table : {older, newer}) {
        EXPECT_EQ(seen[table == newer], iota(700)) << (table == newer ? "newer" : "older");
        EXPECT_EQ(::FSError(table), toCode(FSError::RIXOutOfRange));
        // Past the end the lock stays on the last record.
        EXPECT_EQ(FSxGetCurrent(table), 699u);
    }

    // A handle without a lock, or no handle at all, steps nowhere.
    for (FSTable* table : {older, newer}) {
        ASSERT_EQ(FSUnlock(table), 0);
        EXPECT_EQ(FSLockNext(table), nullptr);
        EXPECT_EQ(::FSError(table), toCode(FSError::NothingLocked));
    }
    EXPECT_EQ(FSLockNext(nullptr), nullptr);
    EXPECT_EQ(FSLockNext(reinterpret_cast<FSTable*>(context)), nullptr);
    // A refused lock leaves the lock where it was, and the next step clears its error.
    for (FSTable* table : {older, newer}) {
        // With the lock on 5 and position 700 refused, the next step has to give 6.
        ASSERT_EQ(FSIxLock(table, 5, &record, nullptr), 0);
        EXPECT_EQ(FSIxLock(table, 700, &record, nullptr), toCode(FSError::RIXOutOfRange));
        record = FSLockNext(table);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(*static_cast<uint32_t*>(record), 6u);
        EXPECT_EQ(::FSError(table), 0);
    }
    FSCheckIn(newer);
    FSCheckIn(older);
}

// Registering takes the lowest free entry; an entry freed below those
// registered since must be found again, most of all when the cache is full.
TEST_F(TablesTest, FreedCacheEntriesAreTakenAgain) {
    create();
    ChunkCache& cache = context->cache;
    // More records than the cache has entries, so registering must be refused before the records
    // run out.
    std::vector<IndexRecord> records(ChunkCache::kMaxEntries + 16);
    for (IndexRecord& record : records) record.recordClass = kPlainClass;
    size_t registered = 0;
    uint16_t entry = 0;
    while (registered < records.size() && !cache.registerChunk(records[registered], entry)) ++registered;
    ASSERT_LT(registered, records.size()) << "the cache never filled";
    EXPECT_EQ(cache.registerChunk(records[registered], entry), FSError::ChunkTooLarge);
    // In a full cache the entry just released is the only free one, so the same number has to come
    // back, whether it was registered last or early.
    for (size_t freed : {registered - 1, size_t{7}, size_t{3}}) {
        const uint16_t was = records[freed].cacheIndex;
        cache.releaseInto(was, records[freed]);
        ASSERT_EQ(cache.registerChunk(records[freed], entry), FSError::None) << freed;
        EXPECT_EQ(entry, was) << freed;
    }
    const uint16_t low = records[3].cacheIndex;
    const uint16_t high = records[7].cacheIndex;
    // The higher entry is released first and the lower one second, so a cache that took the latest
    // or the earliest release, instead of the lowest number, would fail one of the orders. Records
    // 7 and 3 end up with their entries exchanged.
    cache.releaseInto(high, records[7]);
    cache.releaseInto(low, records[3]);
    ASSERT_EQ(cache.registerChunk(records[7], entry), FSError::None);
    EXPECT_EQ(entry, low);
    ASSERT_EQ(cache.registerChunk(records[3], entry), FSError::None);
    EXPECT_EQ(entry, high);
    // These entries belong to no table, so the test gives them back itself.
    for (size_t i = 0; i < registered; ++i) cache.releaseInto(records[i].cacheIndex, records[i]);
}

TEST_F(TablesTest, ChangesThroughAReadOnlyHandleAreRefused) {
    create();
    const uint16_t tid = makeFilledTable(kPlainClass, 3);
    FSTable* reader = checkOut(tid, 0);
    void* record = nullptr;
    ASSERT_EQ(FSIxLock(reader, 0, &record, nullptr), 0);
    // The refusal is expected at the unlock, where the change would be taken over.
    FSDirtyRec(reader);
    EXPECT_EQ(FSUnlock(reader), toCode(FSError::NotWritable));
    FSCheckIn(reader);
}

TEST_F(TablesTest, DirtyFlags) {
    create();
    // Clears what making the file may have set, so that the flags below start from a known state.
    FSClearDirty(context);
    EXPECT_EQ(FSDirty(context), 0);
    // Marks the file as changed; the 0 is its result code, while the two calls after it answer
    // with the flags.
    EXPECT_EQ(FSDirtyFile(context), 0);
    EXPECT_EQ(FSDirtied(context), 1);
    EXPECT_EQ(FSDirtiedPage(context), 1);
    // The page flag is cleared on its own: the session still counts as changed until FSClearDirty.
    FSClearPageDirty(context);
    EXPECT_EQ(FSDirtiedPage(context), 0);
    EXPECT_EQ(FSIsSessDirty(context), 1);
    FSClearDirty(context);
    EXPECT_EQ(FSIsSessDirty(context), 0);
    EXPECT_EQ(FSDirty(nullptr), 0);
    EXPECT_EQ(FSDiskFull(context), 0);
    EXPECT_EQ(FSFatalError(context), 0);
    // Making a table counts as a change even before it holds a record.
    makeTable(kPlainClass);
    EXPECT_EQ(FSDirty(context), 1);
}

}  // namespace
}  // namespace brkfs
