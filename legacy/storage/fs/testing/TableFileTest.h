#pragma once

#include "FSContext.h"
#include "brkfs/FSApi.h"
#include "brkfs/TableHandle.h"
#include "testing/StorageFileTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

namespace brkfs::test_files {

// A new storage file with three application classes: records ending in a RID,
// plain records that never merge, and a byte stream. A test that sets
// app.classCount to 4 before create() has a fourth: plain records, one a chunk,
// so that a table's chunks are as many as its records.
class TableFileTest : public StorageFileTest {
protected:
    static constexpr uint8_t kRidClass = 4;
    static constexpr uint8_t kPlainClass = 5;
    static constexpr uint8_t kByteClass = 6;
    static constexpr uint8_t kOneRecordClass = 7;

    void SetUp() override {
        StorageFileTest::SetUp();
        app.classCount = 3;
        app.descriptors = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(classes_));
        app.memoryBudget = 0;
    }

    void TearDown() override {
        if (context) FSFileClose(context, 0);
        StorageFileTest::TearDown();
    }

    void create() { ASSERT_EQ(FSCreate(&app, &context), 0); }

    uint16_t makeTable(uint8_t tableClass) {
        uint16_t tid = 0xFFFF;
        EXPECT_EQ(FSMakeTable(context, tableClass, &tid), 0);
        return tid;
    }

    FSTable* checkOut(uint16_t tid, uint32_t mode = 1) {
        FSTable* table = nullptr;
        EXPECT_EQ(FSCheckOut(context, tid, mode, &table), 0);
        return table;
    }

    // Keys take the first four bytes of a record, or all of a shorter one.
    static size_t keyBytes(FSTable* table) {
        return std::min<size_t>(4, reinterpret_cast<TableHandle*>(table)->recordSize);
    }

    // Appends records whose first four bytes count on from `first`.
    static void append(FSTable* table, uint32_t count, uint32_t first = 0) {
        void* records = nullptr;
        ASSERT_EQ(FSIAddLock(table, kFSLastRIX, count, 0, &records), 0);
        const uint32_t start = FSxGetCurrent(table);
        for (uint32_t i = 0; i < count; ++i) {
            void* record = nullptr;
            ASSERT_EQ(FSIxLock(table, start + i, &record, nullptr), 0);
            const uint32_t key = first + i;
            std::memcpy(record, &key, keyBytes(table));
            FSDirtyRec(table);
        }
        FSUnlock(table);
    }

    // The first four bytes of every record.
    static std::vector<uint32_t> keys(FSTable* table) {
        const uint32_t count = FSTableSize(table);
        std::vector<uint32_t> out;
        void* record = nullptr;
        if (count == 0 || FSIxLock(table, 0, &record, nullptr) != 0) return out;
        while (record) {
            uint32_t key = 0;
            std::memcpy(&key, record, keyBytes(table));
            out.push_back(key);
            record = FSLockNext(table);
        }
        FSUnlock(table);
        return out;
    }

    // A new table of `count` records counting on from `first`, checked in again.
    uint16_t makeFilledTable(uint8_t tableClass, uint32_t count, uint32_t first = 0) {
        const uint16_t tid = makeTable(tableClass);
        FSTable* table = checkOut(tid);
        append(table, count, first);
        EXPECT_EQ(FSCheckIn(table), 0);
        return tid;
    }

    std::filesystem::path savePath() const { return FSFileSpec(context)->path; }

    // Saves under a name of its own, closes and opens the saved version again.
    void saveAndReopen(const wchar_t* name) {
        ASSERT_EQ(FSISaveCommit(context, 1, 0), 0);
        const std::filesystem::path made = savePath();
        ASSERT_EQ(FSFileClose(context, 1), 0);
        context = nullptr;
        const std::filesystem::path kept = document(name);
        std::filesystem::rename(made, kept);
        _FILESPEC spec = plainSpec(kept);
        uint16_t root = 0;
        ASSERT_EQ(FSFileOpen(&spec, kFSOpenSaved, kFSCopyWhenReadOnly, &app, &context, &root), 0);
    }

    FSContext* context = nullptr;

private:
    ClassDescriptor classes_[4] = {
        {ClassDescriptor::EndsWithRID, 5, 8, 8, 256, 64, 0},
        {0, 5, 8, 16, 256, 0, 0},
        {0, 5, 8, 1, 4096, 1024, 0},
        {0, 5, 8, 16, 1, 0, 0},
    };
};

}  // namespace brkfs::test_files
