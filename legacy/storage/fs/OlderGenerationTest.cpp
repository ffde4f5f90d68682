/*
 * Opens older-generation files through the public FS calls and checks what the rewrite made of
 * them. Each test describes a file with OlderStorageFile, lets the fixture write it to disk and
 * open it, then compares tables, counters, error codes and leftover temporary files with what the
 * description implies. Some descriptions are damaged on purpose, to show which damage empties a
 * single table and which refuses the whole file. Tests that open several files in turn must close
 * each context and clear the pointer before the next.
 */
#include "FSContext.h"
#include "brkfs/FSApi.h"
#include "brkfs/FSError.h"
#include "testing/OlderStorageFile.h"
#include "testing/TableFileTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

namespace brkfs::test_files {
namespace {

using older::kRootIsData;
using older::kTableNotInUse;

class OlderGeneration : public TableFileTest {
protected:
    // The test's three classes as the older generation describes them.
    static OlderStorageFile olderFile() {
        // The order gives the class numbers: records of 8 bytes with a RID, of 16 bytes without,
        // and single bytes. The 40 is the RID counter the older header stores for the first class.
        OlderStorageFile file;
        file.classes.push_back({0x01, 8, 100, 25, 40});
        file.classes.push_back({0x00, 16});
        file.classes.push_back({0x00, 1});
        return file;
    }

    // Returns the code of FSFileOpen and leaves the open file in the fixture's context. The path
    // is kept so that a test can read the older file again afterwards.
    uint16_t open(const OlderStorageFile& file) {
        path_ = document(L"older.dat");
        writeFile(path_, file.bytes());
        _FILESPEC spec = plainSpec(path_);
        uint16_t root = 0;
        return FSFileOpen(&spec, kFSOpenAsClosed, kFSCopyWhenReadOnly, &app, &context, &root);
    }

    // An empty result means either an empty table or one that cannot be checked out; the damage
    // cases accept both.
    std::vector<uint32_t> keysOf(uint16_t tid) {
        // A table the rewrite could not keep may be gone altogether.
        FSTable* table = nullptr;
        if (FSCheckOut(context, tid, 0, &table) != 0) return {};
        std::vector<uint32_t> out = keys(table);
        FSCheckIn(table);
        return out;
    }

    static std::vector<uint32_t> counting(uint32_t first, uint32_t count) {
        std::vector<uint32_t> out;
        for (uint32_t i = 0; i < count; ++i) out.push_back(first + i);
        return out;
    }

    std::filesystem::path path_;
};

// The word at offset 14 counts only for layout 5, so layout 3 gives 0x0200 whether it is 0 or 9.
// Layouts 4 and 6 lie on either side of 5 and are both refused.
TEST_F(OlderGeneration, ApplicationVersionFollowsTheLayoutVersion) {
    const struct {
        uint8_t layout;
        uint16_t word14;
        uint16_t code;
        uint16_t appVersion;
    } kCases[] = {
        {3, 0, 0, 0x0200},
        {3, 9, 0, 0x0200},
        {5, 0, 0, 0x0301},
        {5, 7, 0, 0x0300},
        {4, 0, toCode(FSError::NewerVersion), 0},
        {6, 0, toCode(FSError::NewerVersion), 0},
    };
    for (const auto& [layout, word14, code, appVersion] : kCases) {
        SCOPED_TRACE(int(layout));
        OlderStorageFile file = olderFile();
        file.layoutVersion = layout;
        file.version5Word = word14;
        ASSERT_EQ(open(file), code);
        if (context) {
            EXPECT_EQ(FSAppVersion(context), appVersion);
            EXPECT_EQ(FSVersion(context), TSFileHeader::kConvertedFormat);
            EXPECT_EQ(FSFileClose(context, 0), 0);
            // The fixture is shared by all turns of the loop, so a closed context must not be left
            // for the next one to find.
            context = nullptr;
        }
        EXPECT_EQ(leftInTemp(), 0u);
    }
}

// Covers both root kinds, data and index, with an unused entry between them that must keep its
// TID.
TEST_F(OlderGeneration, TablesComeOverWithTheirRecordsAndCounters) {
    OlderStorageFile file = olderFile();
    const uint16_t rids = file.addRecords(kRidClass, 8, 5, 100);
    const uint16_t first = file.addRecords(kPlainClass, 16, 3, 0);
    const uint16_t second = file.addRecords(kPlainClass, 16, 4, 3);
    const uint16_t third = file.addRecords(kPlainClass, 16, 2, 7);
    // The children hold 3, 4 and 2 records with keys running on from 0, so keys 0 to 8 in order
    // show that no child was lost or swapped.
    const uint16_t index = file.addIndex({first, second, third});
    const uint16_t text = file.addChunk(kByteClass, 5, {'h', 'e', 'l', 'l', 'o'});
    file.tables = {
        {kRootIsData, kRidClass, rids},
        {kTableNotInUse, 0, 0},
        {0, kPlainClass, index},
        {kRootIsData, kByteClass, text},
    };
    file.rootTID = 2;
    ASSERT_EQ(open(file), 0);
    // The unused entry is counted too.
    EXPECT_EQ(FSTableCount(context), 4);
    EXPECT_EQ(FSRootTable(context), 2);
    EXPECT_EQ(::FSError(context), 0);
    EXPECT_EQ(keysOf(0), counting(100, 5));
    EXPECT_EQ(keysOf(2), counting(0, 9));
    FSTable* bytes = checkOut(3, 0);
    ASSERT_NE(bytes, nullptr);
    std::vector<char> hello(5);
    EXPECT_EQ(FSFillPtr(bytes, 0, 5, hello.data()), 0);
    EXPECT_EQ(std::string(hello.begin(), hello.end()), "hello");
    FSCheckIn(bytes);
    uint8_t tableClass = 0;
    EXPECT_NE(FSTableClass(context, 1, &tableClass), 0);  // the entry not in use
    // The class's counter goes on from the older header's.
    EXPECT_EQ(context->classes[kRidClass].nextRID, 40u);
}

TEST_F(OlderGeneration, ChunksOfTheWrongClassOrOutOfReachLeaveTheirTableEmpty) {
    struct Case {
        const char* name;
        void (*damage)(OlderStorageFile& file, uint16_t good, uint16_t index);
        std::vector<uint32_t> left;  // records of the damaged table that remain
    };
    const Case kCases[] = {
        {"data root of another class",
         [](OlderStorageFile& f, uint16_t good, uint16_t) {
             // The root flag still says data, but the chunk's class no longer matches the table's.
             f.tables[0].rootChunk = f.addRecords(kRidClass, 8, 2, 0);
         },
         {}},
        {"index root not an index chunk",
         [](OlderStorageFile& f, uint16_t good, uint16_t) {
             // Without kRootIsData the root is taken for an index, and a chunk of plain records
             // does not have the index class.
             f.tables[0] = {0, kPlainClass, good};
         },
         {}},
        {"child of another class",
         [](OlderStorageFile& f, uint16_t, uint16_t index) {
             // Byte 2 is the low byte of the second child's number, so the child with keys 3 to 6
             // is replaced and 0 to 2 remain. The right side is evaluated first, so adding a chunk
             // there cannot leave the left side pointing into moved storage.
             f.chunks[index].bytes[2] = static_cast<uint8_t>(f.addRecords(kByteClass, 1, 3, 0));
         },
         {0, 1, 2}},
        {"root beyond the chunk directory",
         [](OlderStorageFile& f, uint16_t, uint16_t) {
             f.tables[0] = {kRootIsData, kPlainClass, 999};
         },
         {}},
        {"child beyond the end of the file",
         [](OlderStorageFile& f, uint16_t good, uint16_t) { f.chunks[good].block = 0xFFF0; },
         {3, 4, 5, 6}},
        {"table of a class the file does not describe",
         [](OlderStorageFile& f, uint16_t, uint16_t) { f.tables[0].tableClass = 40; },
         {}},
    };
    for (const Case& damaged : kCases) {
        SCOPED_TRACE(damaged.name);
        OlderStorageFile file = olderFile();
        const uint16_t good = file.addRecords(kPlainClass, 16, 3, 0);
        const uint16_t more = file.addRecords(kPlainClass, 16, 4, 3);
        const uint16_t index = file.addIndex({more, good});
        // Puts the children in key order, good before more, as two little-endian 16-bit chunk
        // numbers.
        file.chunks[index].bytes = {uint8_t(good), 0, uint8_t(more), 0};
        const uint16_t other = file.addRecords(kRidClass, 8, 2, 50);
        // The second table is never damaged; its keys 50 and 51 show that the harm stays within
        // the first.
        file.tables = {{0, kPlainClass, index}, {kRootIsData, kRidClass, other}};
        damaged.damage(file, good, index);
        // The open succeeds in every case, and the damage shows only in the file's error code.
        ASSERT_EQ(open(file), 0);
        EXPECT_EQ(::FSError(context), toCode(FSError::WrongChunkClass));
        EXPECT_EQ(keysOf(0), damaged.left);
        EXPECT_EQ(keysOf(1), counting(50, 2));
        EXPECT_EQ(FSFileClose(context, 0), 0);
        context = nullptr;
    }
}

// The stored counter is 40, but the records end with RIDs 100, 107 and 114, so the next one must
// be 115.
TEST_F(OlderGeneration, RIDCountersStayAboveTheRIDsOfTheRecords) {
    OlderStorageFile file = olderFile();
    std::vector<uint8_t> records(8 * 3, 0);
    for (uint32_t i = 0; i < 3; ++i) {
        const uint32_t rid = 100 + 7 * i;
        std::memcpy(records.data() + 8 * i + 4, &rid, 4);
    }
    file.tables = {{kRootIsData, kRidClass, file.addChunk(kRidClass, 3, records)}};
    ASSERT_EQ(open(file), 0);
    EXPECT_EQ(context->classes[kRidClass].nextRID, 115u);
    // The allocation hands out the counter's value itself, not the one after it.
    EXPECT_EQ(FSAllocRID(context, kRidClass), 115u);
}

// A bad table directory is found while the older file is being read, before a new file exists, so
// nothing may remain in the temporary folder.
TEST_F(OlderGeneration, ATableDirectoryOutOfReachFailsTheOpen) {
    OlderStorageFile file = olderFile();
    file.tables = {{kRootIsData, kRidClass, file.addRecords(kRidClass, 8, 2, 0)}};
    file.tableDirectoryChunk = 77;
    EXPECT_NE(open(file), 0);
    EXPECT_EQ(context, nullptr);
    EXPECT_EQ(leftInTemp(), 0u);
}

// 300 tables need directory chunks of 256 and 44 entries. TIDs 255 and 256 lie on either side of
// the border, and each table's one key equals its TID, so a shifted entry would show.
TEST_F(OlderGeneration, ManyTablesSpreadOverSeveralDirectoryChunks) {
    OlderStorageFile file = olderFile();
    for (uint32_t i = 0; i < 300; ++i)
        file.tables.push_back({kRootIsData, kRidClass, file.addRecords(kRidClass, 8, 1, i)});
    ASSERT_EQ(open(file), 0);
    EXPECT_EQ(FSTableCount(context), 300);
    for (uint16_t tid : {0, 255, 256, 299}) EXPECT_EQ(keysOf(tid), counting(tid, 1)) << tid;
}

TEST_F(OlderGeneration, TheOlderFileIsNeverChangedAndItsRewriteGoesWithTheSession) {
    OlderStorageFile file = olderFile();
    file.tables = {{kRootIsData, kRidClass, file.addRecords(kRidClass, 8, 3, 0)}};
    ASSERT_EQ(open(file), 0);
    // These are the bytes that open wrote to disk, built again from the same description.
    const std::vector<uint8_t> original = file.bytes();
    const std::filesystem::path rewritten = FSFileSpec(context)->path;
    // Compares the folders themselves, so a different spelling of the same path does not matter.
    EXPECT_TRUE(std::filesystem::equivalent(rewritten.parent_path(), temp()));
    // Changes go to the rewrite only.
    FSTable* table = checkOut(0);
    append(table, 4, 10);
    EXPECT_EQ(FSCheckIn(table), 0);
    EXPECT_EQ(FSISaveCommit(context, 1, 0), 0);
    // Checked after the commit and again after the close, since either step could write to the
    // wrong file.
    EXPECT_EQ(readFile(path_), original);
    EXPECT_EQ(FSFileClose(context, 0), 0);
    context = nullptr;
    EXPECT_FALSE(std::filesystem::exists(rewritten));
    EXPECT_EQ(leftInTemp(), 0u);
    EXPECT_EQ(readFile(path_), original);
}

}  // namespace
}  // namespace brkfs::test_files
