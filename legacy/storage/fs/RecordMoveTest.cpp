#include "ChunkCache.h"
#include "brkvm/BRKVM32CJK.h"
#include "testing/SmallDisk.h"
#include "testing/TableFileTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <numeric>
#include <utility>
#include <vector>

namespace brkfs::test_files {
namespace {

constexpr uint32_t kUnlimited = 0xFFFFFFFF;

using Keys = std::vector<uint32_t>;

int __cdecl everyFourth(void* record) { return *static_cast<uint32_t*>(record) % 4 == 1; }

// Chunks of no table, registered until the cache has no entry left; a chunk
// that changed cannot be written out on a full disk to make room, so the
// entries given back are all the room a move has.
class CacheFiller {
public:
    explicit CacheFiller(ChunkCache& cache, uint8_t recordClass) : cache_(cache) {
        for (IndexRecord& record : records_) record.recordClass = recordClass;
    }
    ~CacheFiller() { empty(); }

    void fill(uint32_t room) {
        uint16_t entry = 0;
        while (registered_ < records_.size() && !cache_.registerChunk(records_[registered_], entry))
            ++registered_;
        for (; room != 0 && registered_ != 0; --room) giveBack();
    }
    void empty() {
        while (registered_ != 0) giveBack();
    }

private:
    void giveBack() {
        IndexRecord& record = records_[--registered_];
        cache_.releaseInto(record.cacheIndex, record);
    }

    ChunkCache& cache_;
    std::vector<IndexRecord> records_ = std::vector<IndexRecord>(ChunkCache::kMaxEntries);
    size_t registered_ = 0;
};

// A file of its own on a disk in memory that the test can fill.
class RecordMoveTest : public TableFileTest {
protected:
    void SetUp() override {
        TableFileTest::SetUp();
        ASSERT_EQ(FMInstall(&SmallDisk::kProcs, &type_), 0);
        SmallDisk::room = SmallDisk::writeBudget = kUnlimited;
        app.workingCopy = disk();
    }
    void TearDown() override {
        TableFileTest::TearDown();
        EXPECT_EQ(FMUninstall(type_), 0);
    }

    _FILESPEC disk() const {
        _FILESPEC spec{};
        spec.type = static_cast<uint16_t>(type_);
        std::strcpy(spec.path, "moves");
        return spec;
    }

    // New writes and growth fail from now on; what the file holds can still be read.
    static void fillDisk() {
        SmallDisk::room = static_cast<uint32_t>(SmallDisk::bytes.size());
        SmallDisk::writeBudget = 0;
    }
    static void emptyDisk() { SmallDisk::room = SmallDisk::writeBudget = kUnlimited; }

    void reopenSaved() {
        ASSERT_EQ(FSISaveCommit(context, 1, 0), 0);
        ASSERT_EQ(FSFileClose(context, 1), 0);
        context = nullptr;
        _FILESPEC spec = disk();
        uint16_t root = 0;
        ASSERT_EQ(FSFileOpen(&spec, kFSOpenSaved, kFSCopyWhenReadOnly, &app, &context, &root), 0);
    }

    // A table of `chunks` chunks of 200 records each, counting on from `first`.
    uint16_t makeChunkedTable(uint8_t tableClass, uint32_t chunks, uint32_t first) {
        const uint16_t tid = makeTable(tableClass);
        FSTable* table = checkOut(tid);
        for (uint32_t i = 0; i < chunks; ++i) append(table, 200, first + 200 * i);
        EXPECT_EQ(FSCheckIn(table), 0);
        return tid;
    }

    struct Tries {
        uint32_t refused = 0;
        bool done = false;
        uint16_t warning = 0;  // what FSError told after the try that did it
    };

    // Tries the move on a full disk, the cache full but for one more entry at
    // each try, until it is done; a refused try leaves both tables as they were.
    Tries tryAsRoomGrows(FSTable* source, FSTable* target, const std::function<uint16_t()>& move,
                         const Keys& sourceAfter, const Keys& targetAfter) {
        const Keys before[] = {keys(source), keys(target)};
        fillDisk();
        CacheFiller filler(context->cache, kPlainClass);
        Tries tries;
        for (uint32_t room = 0; room < 64 && !tries.done; ++room) {
            filler.fill(room);
            const uint16_t code = move();
            tries.warning = ::FSError(source);
            filler.empty();
            const Keys now[] = {keys(source), keys(target)};
            tries.done = code == 0;
            if (tries.done) {
                EXPECT_EQ(now[0], sourceAfter) << "room " << room;
                EXPECT_EQ(now[1], targetAfter) << "room " << room;
                continue;
            }
            ++tries.refused;
            EXPECT_EQ(code, toCode(FSError::ChunkTooLarge)) << "room " << room;
            EXPECT_EQ(now[0], before[0]) << "room " << room << ", refused with " << code;
            EXPECT_EQ(now[1], before[1]) << "room " << room << ", refused with " << code;
        }
        emptyDisk();
        return tries;
    }

    // What the tables hold is what the saved file holds.
    void expectSaved(uint16_t sourceTID, uint16_t targetTID, const Keys& sourceAfter,
                     const Keys& targetAfter) {
        reopenSaved();
        FSTable* source = checkOut(sourceTID);
        FSTable* target = checkOut(targetTID);
        EXPECT_EQ(keys(source), sourceAfter) << "reopened";
        EXPECT_EQ(keys(target), targetAfter) << "reopened";
        FSCheckIn(source);
        FSCheckIn(target);
    }

private:
    int16_t type_ = 0;
};

// The keys of both tables once the records at `moved` (ascending RIXes of the
// source) went to `at`, counted in the target before the originals went.
std::pair<Keys, Keys> afterMove(const Keys& source, const Keys& target, const std::vector<uint32_t>& moved,
                                uint32_t at, bool within) {
    Keys picked;
    for (uint32_t rix : moved) picked.push_back(source[rix]);
    Keys rest;
    for (uint32_t rix = 0; rix < source.size(); ++rix) {
        if (within && rix == at) rest.insert(rest.end(), picked.begin(), picked.end());
        if (!std::binary_search(moved.begin(), moved.end(), rix)) rest.push_back(source[rix]);
    }
    if (within) {
        if (at == source.size()) rest.insert(rest.end(), picked.begin(), picked.end());
        return {rest, rest};
    }
    Keys landed = target;
    landed.insert(landed.begin() + at, picked.begin(), picked.end());
    return {rest, landed};
}

// A move that meets a full cache part way, with nothing it could write out to
// make room, either finishes or is refused with both tables as they were.
// Given one more cache entry at each try, the room runs out at each chunk of
// the move in turn, from the first to the last, until the move finishes;
// what the tables hold then is also what the saved file holds.
TEST_F(RecordMoveTest, AMoveThatMeetsAFullCacheFinishesOrChangesNothing) {
    constexpr uint32_t kChunks = 5;
    constexpr uint32_t kFirst = 150;
    constexpr uint32_t kCount = 700;
    constexpr uint32_t kAt = 10;
    Keys moved(kCount);
    std::iota(moved.begin(), moved.end(), kFirst);
    Keys listed;
    for (uint32_t rix = 0; rix < kChunks * 200; ++rix)
        if (rix % 4 == 1) listed.push_back(rix);
    struct Case {
        const char* name;
        uint8_t tableClass;
        bool within;
        bool list;
    };
    const Case kCases[] = {
        {"range move, RID tables", kRidClass, false, false},
        {"range move within a RID table", kRidClass, true, false},
        {"list move, RID tables", kRidClass, false, true},
        {"list move within a RID table", kRidClass, true, true},
        {"range move, plain tables", kPlainClass, false, false},
        {"range move within a plain table", kPlainClass, true, false},
        {"list move, plain tables", kPlainClass, false, true},
        {"list move within a plain table", kPlainClass, true, true},
    };
    for (const Case& test : kCases) {
        SCOPED_TRACE(test.name);
        create();
        const uint16_t sourceTID = makeChunkedTable(test.tableClass, kChunks, 0);
        const uint16_t targetTID = test.within ? sourceTID : makeChunkedTable(test.tableClass, 1, 100000);
        // Every chunk on the disk as it is in memory, so only what the move changes cannot go.
        ASSERT_EQ(FSISaveCommit(context, 1, 0), 0);
        FSTable* source = checkOut(sourceTID);
        FSTable* target = test.within ? source : checkOut(targetTID);
        const auto [sourceAfter, targetAfter] =
            afterMove(keys(source), keys(target), test.list ? listed : moved, kAt, test.within);
        const std::function<uint16_t()> move = [&] {
            if (test.list) return FSMoveList(source, everyFourth, target, kAt, 0);
            return FSIRecOps(source, kFSRecCopy | kFSRecDelete, kFirst, kCount, target, kAt);
        };

        const Tries tries = tryAsRoomGrows(source, target, move, sourceAfter, targetAfter);
        EXPECT_TRUE(tries.done);
        EXPECT_GT(tries.refused, kChunks);
        EXPECT_EQ(tries.warning, 0);
        FSCheckIn(source);
        if (!test.within) FSCheckIn(target);
        expectSaved(sourceTID, targetTID, sourceAfter, targetAfter);
        ASSERT_EQ(FSFileClose(context, 0), 0);
        context = nullptr;
    }
}

// Chunk two of three keeps 10 records, under the RID class's fill threshold,
// so the merge after the move joins it to chunk one, which the move itself
// never needed. With no room for that chunk the move is still done: it
// succeeds, and FSError tells what stopped the merge.
TEST_F(RecordMoveTest, AMoveWhoseMergeFailsIsDoneWithAWarning) {
    create();
    const uint16_t sourceTID = makeChunkedTable(kRidClass, 3, 0);
    const uint16_t targetTID = makeChunkedTable(kRidClass, 1, 100000);
    ASSERT_EQ(FSISaveCommit(context, 1, 0), 0);
    FSTable* source = checkOut(sourceTID);
    FSTable* target = checkOut(targetTID);
    Keys moved(190);
    std::iota(moved.begin(), moved.end(), 210);
    const auto [sourceAfter, targetAfter] = afterMove(keys(source), keys(target), moved, 0, false);
    const Tries tries = tryAsRoomGrows(
        source, target, [&] { return FSIRecOps(source, kFSRecCopy | kFSRecDelete, 210, 190, target, 0); },
        sourceAfter, targetAfter);
    EXPECT_TRUE(tries.done);
    EXPECT_GT(tries.refused, 0u);
    EXPECT_EQ(tries.warning, toCode(FSError::ChunkTooLarge));
    FSCheckIn(source);
    FSCheckIn(target);
    expectSaved(sourceTID, targetTID, sourceAfter, targetAfter);
}

// A range moved to a place within itself, or to either of its ends, lands
// where it stood: every record stays, once, in its order.
TEST_F(RecordMoveTest, ARangeMovedWithinItselfStaysWhereItWas) {
    struct Case {
        uint32_t first, count, at;
    };
    const Case kCases[] = {{150, 300, 150}, {150, 300, 151}, {150, 300, 300}, {150, 300, 449}, {150, 300, 450},
                           {0, 600, 1}, {599, 1, 599}};
    for (const uint8_t tableClass : {kRidClass, kPlainClass}) {
        create();
        const uint16_t tid = makeChunkedTable(tableClass, 3, 0);
        FSTable* table = checkOut(tid);
        const Keys before = keys(table);
        for (const Case& test : kCases) {
            SCOPED_TRACE(testing::Message() << "class " << int{tableClass} << ", " << test.count << " from "
                                            << test.first << " to " << test.at);
            EXPECT_EQ(FSIRecOps(table, kFSRecCopy | kFSRecDelete, test.first, test.count, table, test.at), 0);
            EXPECT_EQ(keys(table), before);
        }
        FSCheckIn(table);
        reopenSaved();
        table = checkOut(tid);
        EXPECT_EQ(keys(table), before) << "reopened";
        FSCheckIn(table);
        ASSERT_EQ(FSFileClose(context, 0), 0);
        context = nullptr;
    }
}

}  // namespace
}  // namespace brkfs::test_files
