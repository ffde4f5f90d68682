/*
 * Checks how the library meets files whose structure is damaged. One test bends single fields of a
 * small hand-built file and expects either a good read or a failure that stays with the context.
 * The other overwrites random bytes of a file the library saved itself, and asks that opening,
 * reading and closing run to the end whatever they return.
 */
#include "TableDirEntry.h"
#include "support/TestDepth.h"
#include "testing/TableFileTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace brkfs {
namespace {

using test_files::StorageFileBuilder;
using DamagedTablesTest = test_files::TableFileTest;

// A saved file whose directory (one entry) is at 2048 and whose table data
// starts at 3072; a case then bends one field.
struct DamagedFile {
    StorageFileBuilder builder;
    // Three records of class 4 at 3072; at 4 bytes each they fill the 12 bytes in dataBytes.
    TableDirEntry entry{{0, 4, 3, 3072, 0xFFFF}, TableDirEntry::InUse, 4, 0};
    IndexRecord indexRecord{0, 4, 3, 3072, 0xFFFF};  // at 2560 when the table is two-level
    uint32_t dataBytes = 12;

    DamagedFile() {
        builder.addClass(4);
        // The saved root is a single class 0 record at 2048, so the directory has one entry and
        // the table is TID 0.
        builder.header.savedRoot = IndexRecord{0, 0, 1, 2048, 0xFFFF};
        builder.header.rootTID = 0;
    }

    // The fields are copied into the image here, so a case must bend them before this call. The
    // index record is written even for a one-chunk table, where nothing refers to it.
    std::vector<uint8_t> bytes() {
        auto out = builder.bytes();
        std::memcpy(&out[2048], &entry, sizeof entry);
        std::memcpy(&out[2560], &indexRecord, sizeof indexRecord);
        // Each data byte holds its own position, which lets a test tell from one byte that the
        // right data came back.
        for (uint32_t i = 0; i < dataBytes && 3072 + i < out.size(); ++i)
            out[3072 + i] = static_cast<uint8_t>(i);
        return out;
    }
};

using Bend = void (*)(DamagedFile&);

// The readable flag says whether the bent file must still read correctly. The bend is a plain
// function pointer, so the lambdas in the table cannot capture anything.
struct DamageCase {
    const char* name;
    Bend bend;
    bool readable;
};

// Each case starts from a fresh intact file, so only its own change counts. In the oversized case,
// 15361 records of 4 bytes come to 61444 bytes. The builder adds one class, number 4, which makes
// 5 the first number the file lacks.
const DamageCase kCases[] = {
    {"intact", [](DamagedFile&) {}, true},
    {"an index entry of another class",
     [](DamagedFile& f) {
         // The root itself is a correct index of one record, so the damage is met only when the
         // child record is checked against the table's class 4.
         f.entry.root = IndexRecord{0, 1, 1, 2560, 0xFFFF};
         f.entry.flags |= TableDirEntry::RootIsIndex;
         f.indexRecord.recordClass = 2;
     },
     false},
    {"an index entry of class 1",
     [](DamagedFile& f) {
         f.entry.root = IndexRecord{0, 1, 1, 2560, 0xFFFF};
         f.entry.flags |= TableDirEntry::RootIsIndex;
         f.indexRecord.recordClass = 1;
     },
     false},
    {"an index root of the table's own class",
     [](DamagedFile& f) { f.entry.flags |= TableDirEntry::RootIsIndex; }, false},
    {"more bytes than the largest chunk", [](DamagedFile& f) { f.entry.root.count = 15361; }, false},
    {"a chunk past the end of space", [](DamagedFile& f) { f.entry.root.offset = 4090; }, false},
    {"a directory past the end of space", [](DamagedFile& f) { f.builder.header.savedRoot.offset = 4094; },
     false},
    {"a directory root of a table class", [](DamagedFile& f) { f.builder.header.savedRoot.recordClass = 4; },
     false},
    {"an entry of a fixed class", [](DamagedFile& f) { f.entry.tableClass = 2; }, false},
    {"an entry of a class the file lacks", [](DamagedFile& f) { f.entry.tableClass = 5; }, false},
    {"run-time state left on disk",
     [](DamagedFile& f) {
         // These fields have a meaning only while a file is open. The case expects values left in
         // the file to make no difference to the read.
         f.entry.root.flags = 1;
         f.entry.root.cacheIndex = 7;
         f.builder.header.savedRoot.flags = 1;
     },
     true},
    // Step 9 of an open may shrink a class after its chunks were written.
    {"more records than the class now allows",
     [](DamagedFile& f) {
         // 30 records of 4 bytes make 120 bytes, so the data is lengthened to match and the count
         // is the only thing out of the ordinary.
         f.entry.root.count = 30;
         f.dataBytes = 120;
     },
     true},
};

TEST_F(DamagedTablesTest, DamagedStructureIsAFailedChunkRead) {
    app.classCount = 0;  // the files carry one class of their own
    for (const DamageCase& c : kCases) {
        SCOPED_TRACE(c.name);
        DamagedFile file;
        c.bend(file);
        const auto path = document(L"damaged.tsf");
        test_files::writeFile(path, file.bytes());
        _FILESPEC spec = test_files::plainSpec(path);
        uint16_t root = 0;
        ASSERT_EQ(FSFileOpen(&spec, kFSOpenSaved, kFSCopyWhenReadOnly, &app, &context, &root), 0);
        FSTable* table = nullptr;
        const uint16_t code = FSCheckOut(context, 0, 0, &table);
        // Room for the largest readable case, the one with 30 records of 4 bytes.
        std::vector<uint8_t> records(120);
        // Damage may show at the check-out or only when the data is read. Starting from the
        // check-out's code lets either one count as the failed read.
        uint16_t read = code;
        if (code == 0) read = FSFillPtr(table, 0, FSTableSize(table), records.data());
        if (c.readable) {
            EXPECT_EQ(read, 0);
            EXPECT_EQ(records[2], 2);
            EXPECT_EQ(FSFatalError(context), 0);
        } else {
            EXPECT_EQ(read, toCode(FSError::ChunkReadFailed));
            EXPECT_EQ(FSFatalError(context), 1);
            // The file is then only closed.
            EXPECT_EQ(FSISaveCommit(context, 1, 0), toCode(FSError::ChunkReadFailed));
            // The failure stays with the context: saving and flushing give the same code as the
            // read that first met the damage.
            EXPECT_EQ(BKFlush(context, 0xFFFFFFFF), toCode(FSError::ChunkReadFailed));
        }
        EXPECT_EQ(FSFileClose(context, 1), 0);
        // The fixture's pointer is shared by all cases, so it must not go on naming a closed
        // context.
        context = nullptr;
    }
}

// Opens, checks out every table and reads every record; gives the first failure.
uint16_t readEverything(FSContext* context) {
    const uint16_t tables = FSTableCount(context);
    for (uint16_t tid = 0; tid < tables; ++tid) {
        FSTable* table = nullptr;
        const uint16_t code = FSCheckOut(context, tid, 0, &table);
        // The table count takes in entries that are not in use, so a missing table is passed over
        // rather than treated as a failure.
        if (code == toCode(FSError::NoSuchTable)) continue;
        if (code != 0) return code;
        const uint32_t count = FSTableSize(table);
        void* record = nullptr;
        // An empty table has no record 0 to lock and counts as read. Otherwise this call locks the
        // first record, which is why the loop starts at 1.
        uint16_t result = count ? FSIxLock(table, 0, &record, nullptr) : 0;
        for (uint32_t i = 1; result == 0 && i < count; ++i) {
            if (!FSLockNext(table)) result = ::FSError(table);
        }
        // The table is checked in before the result is looked at, so a failed read does not leave
        // its handle checked out.
        FSCheckIn(table);
        if (result != 0) return result;
    }
    return 0;
}

// The generator has a fixed seed, so for the same saved file each run makes the same damage and a
// failing round can be repeated.
TEST_F(DamagedTablesTest, RandomDamageNeverCrashes) {
    create();
    for (uint8_t tableClass : {kPlainClass, kRidClass, kByteClass}) makeFilledTable(tableClass, 600);
    // With the three filled tables this gives the directory at least 263 entries for the damage to
    // land in.
    for (int i = 0; i < 260; ++i) makeTable(kRidClass);
    ASSERT_EQ(FSISaveCommit(context, 1, 0), 0);
    const auto made = savePath();
    ASSERT_EQ(FSFileClose(context, 1), 0);
    context = nullptr;
    const auto intact = test_files::readFile(made);

    std::mt19937 random(1234);
    int opened = 0, refused = 0, readFine = 0, readFailed = 0;
    const auto path = document(L"scan.tsf");
    const int kRounds = testing_support::testDepth(2000, 20000);
    for (int round = 0; round < kRounds; ++round) {
        // Each round starts again from the intact bytes, so damage does not build up from one
        // round to the next.
        auto bytes = intact;
        const int damage = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < damage; ++i) {
            // Most damage lands in the chunks; some in the header and descriptors.
            const size_t at = random() % 4 == 0 ? random() % 300 : random() % bytes.size();
            // The random value may equal the byte already there, so a round can leave the file as
            // it was.
            bytes[at] = static_cast<uint8_t>(random());
        }
        test_files::writeFile(path, bytes);
        _FILESPEC spec = test_files::plainSpec(path);
        uint16_t root = 0;
        FSContext* damaged = nullptr;
        const uint16_t code = FSFileOpen(&spec, kFSOpenSaved, kFSCopyWhenReadOnly, &app, &damaged, &root);
        if (code != 0) {
            ++refused;
            // A refused open must give back no context, since this round then has nothing to
            // close.
            EXPECT_EQ(damaged, nullptr);
            continue;
        }
        ++opened;
        if (readEverything(damaged) == 0) {
            ++readFine;
        } else {
            ++readFailed;
        }
        EXPECT_EQ(FSFileClose(damaged, 0), 0);
    }
    // All four outcomes must turn up at least once. Damage that was refused every time, or did no
    // harm at all, would leave the reading code untried.
    EXPECT_GT(opened, 0);
    EXPECT_GT(refused, 0);
    EXPECT_GT(readFine, 0);
    EXPECT_GT(readFailed, 0);
}

}  // namespace
}  // namespace brkfs
