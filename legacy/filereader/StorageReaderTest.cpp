// Readers that GetTSFileReader hands out: how documents open, and what the
// table operations give for known and unknown tables.
#include "support/TempDir.h"
#include "testing/ReaderTestFiles.h"
#include "tsreader/TSFileReader.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using reader_testing::ansiPath;
using reader_testing::TempFolderScope;
using reader_testing::writeDocument;
using testing_support::TempDir;

// Readers are given back through Close, not delete. As a deleter it also closes the reader when a
// failed ASSERT leaves the test early.
struct CloseReader {
    void operator()(ITSReader* reader) const { reader->Close(); }
};
using Reader = std::unique_ptr<ITSReader, CloseReader>;

// Holds null when the document is refused; unique_ptr does not call its deleter in that case.
Reader open(const std::filesystem::path& path) { return Reader(GetTSFileReader(ansiPath(path).c_str())); }

// Tables are numbered in the order they are described: 0 is the publication, 1 the stories, 2 the
// text. The three counted stories get RIDs 1 to 3 and the fourth names its own, 0x01020304, so the
// RIDs have a gap that the lookups must cope with.
constexpr const char* kDocument = R"(
layout 7J
table 24 label=publication
record
u16 0 stories
text 16 32 "Sample publication"
table 26 label=stories
record count=3
u16 0 7
s16 2 -2
record rid=0x01020304
hex 0 AABB
table 13
bytes "Hello, text."
)";

// The 40 bytes expected for a counted story: the 7 at offset 0, the -2 at offset 2 as FE FF, and
// the record's RID in the last four bytes, from offset 36.
std::vector<uint8_t> story(uint32_t rid) {
    std::vector<uint8_t> record(40, 0);
    record[0] = 7;
    record[2] = 0xFE;
    record[3] = 0xFF;
    std::memcpy(record.data() + 36, &rid, 4);
    return record;
}

struct OpenCase {
    const char* name;
    const char* description;
    bool opens;
};

// A document that was not closed cleanly opens from the saved version, else
// from the committed one; the root table must be there and be a publication.
TEST(ReaderOpen, DocumentsOpenOnlyWithAPublicationRoot) {
    TempDir dir(L"open");
    const OpenCase cases[] = {
        {"clean", "table 24\nrecord\n", true},
        {"unclean, saved only", "close unclean\ntable 24\nrecord\n", true},
        {"unclean, committed only", "versions committed\nclose unclean\ntable 24\nrecord\n", true},
        {"unclean, both", "versions both\nclose unclean\ntable 24\nrecord\n", true},
        {"unclean, neither", "versions none\nclose unclean\ntable 24\nrecord\n", false},
        {"no root table", "root none\ntable 24\nrecord\n", false},
        {"root not a publication", "table 26\nrecord\ntable 24\nrecord\n", false},
    };
    for (const OpenCase& opened : cases) {
        SCOPED_TRACE(opened.name);
        const auto path = writeDocument(dir, L"open.tsd", opened.description);
        // The reader is local to the pass, so the document is closed before the next case writes a
        // file of the same name.
        Reader reader = open(path);
        ASSERT_EQ(reader != nullptr, opened.opens);
        if (!reader) continue;
        TID root = 0;
        TableInfo info;
        EXPECT_EQ(reader->GetRootTable(root), kReaderOK);
        EXPECT_EQ(reader->GetTableInfo(root, info), kReaderOK);
        EXPECT_EQ(info.tableClass, kPublicationClass);
        // The reader must name the document it was asked to open, not a working copy of it.
        EXPECT_EQ(reader->GetFileName(), ansiPath(path));
    }
}

struct LayoutCase {
    const char* layout;
    uint16_t format;
};

// Stories of every layout are described in the canonical layout.
TEST(ReaderOpen, EachLayoutReportsItsNormalisedFormat) {
    TempDir dir(L"layouts");
    // The Japanese layouts have the English word with 0x8000 added: 0x0632 becomes 0x8632.
    const LayoutCase cases[] = {{"6E", 0x0600}, {"6J", 0x8600}, {"7E", 0x0632}, {"7J", 0x8632}};
    for (const LayoutCase& layout : cases) {
        SCOPED_TRACE(layout.layout);
        const auto path = writeDocument(dir, L"layout.tsd",
                                        std::string("layout ") + layout.layout +
                                            "\ntable 24\nrecord\ntable 26\nrecord count=2\n");
        Reader reader = open(path);
        ASSERT_TRUE(reader);
        uint16_t format = 0;
        EXPECT_EQ(reader->GetFormatVersion(format), kReaderOK);
        EXPECT_EQ(format, layout.format);
        TableInfo info;
        ASSERT_EQ(reader->GetTableInfo(1, info), kReaderOK);
        EXPECT_EQ(info.tableClass, 26);
        // The canonical story has 40 bytes. The English 6.5 layout stores 36, so for 7E this must
        // be the size after conversion, which is also the size a caller's buffer needs.
        EXPECT_EQ(info.recordSize, 40u);
        EXPECT_EQ(info.count, 2u);
    }
}

// A caller that sized its buffer by record size 0 must get nothing written
// into it. Class 50 of the 6.5 English layout is such a table.
TEST(ReaderOpen, TablesAConverterCannotConvertAreNeverRead) {
    TempDir dir(L"class53");
    const auto path =
        writeDocument(dir, L"7E.tsd", "layout 7E\ntable 24\nrecord\ntable 50\nbytes \"abc\"\n");
    Reader reader = open(path);
    ASSERT_TRUE(reader);
    TableInfo info;
    ASSERT_EQ(reader->GetTableInfo(1, info), kReaderOK);
    EXPECT_EQ(info.tableClass, kUnconvertibleClass);
    EXPECT_EQ(info.recordSize, 0u);
    // The 0xCC fill makes stray writes show up, and 4096 bytes leave room for a read that should
    // have been refused.
    std::vector<uint8_t> buffer(4096, 0xCC);
    const std::vector<uint8_t> untouched = buffer;
    RID rid = 0;
    // The lookup still succeeds for this table, so the refusals below concern the reading of
    // records and not an unknown table.
    ASSERT_EQ(reader->RIXToRID(1, 0, rid), kReaderOK);
    EXPECT_EQ(reader->ReadRecordByRIX(1, 0, buffer.data()), kReaderRefused);
    EXPECT_EQ(reader->ReadRecordByRID(1, rid, buffer.data()), kReaderRefused);
    EXPECT_EQ(reader->ReadRange(1, 0, 1, buffer.data()), kReaderRefused);
    EXPECT_EQ(buffer, untouched);
}

TEST(ReaderOpen, WorkingCopiesAreGoneAfterClose) {
    TempDir dir(L"workcopy");
    const auto path = writeDocument(dir, L"pool.tsd",
                                    std::string(kDocument) +
                                        "storage ObjectPool\nstream ObjectPool/Object1 \"embedded\"\n");
    TempFolderScope temp(dir / L"temp");
    Reader reader = open(path);
    ASSERT_TRUE(reader);
    EXPECT_EQ(temp.fileCount(), 1u) << "the working copy";
    IStorage* pool = reader->GetObjectPool();
    ASSERT_NE(pool, nullptr);
    // A second call must give the same pointer. The test does not release the pool: closing the
    // reader has to be enough for the working copy to go.
    EXPECT_EQ(reader->GetObjectPool(), pool);
    IStream* object = nullptr;
    ASSERT_HRESULT_SUCCEEDED(
        pool->OpenStream(L"Object1", nullptr, STGM_SHARE_EXCLUSIVE | STGM_READ, 0, &object));
    char bytes[16] = {};
    ULONG read = 0;
    // Asks for 16 bytes where eight are stored; the count that comes back sets the length
    // compared, so surplus bytes would be noticed.
    object->Read(bytes, sizeof(bytes), &read);
    // Released before the reader closes, so that no stream of the pool outlives it.
    object->Release();
    EXPECT_EQ(std::string(bytes, read), "embedded");
    // reset runs Close through the deleter, so the files are counted with the reader gone.
    reader.reset();
    EXPECT_EQ(temp.fileCount(), 0u);
}

TEST(ReaderOpen, DocumentsWithoutAPoolHaveNone) {
    TempDir dir(L"nopool");
    const auto path = writeDocument(dir, L"d.tsd", kDocument);
    TempFolderScope temp(dir / L"temp");
    Reader reader = open(path);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->GetObjectPool(), nullptr);
    reader.reset();
    EXPECT_EQ(temp.fileCount(), 0u);
}

class ReaderTables : public ::testing::Test {
protected:
    void SetUp() override {
        reader_ = open(writeDocument(dir_, L"tables.tsd", kDocument));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests below can use
        // reader_ without checking it.
        ASSERT_TRUE(reader_);
    }

    // Members are destroyed in reverse order, so reader_ closes the document before dir_ is
    // destroyed. Keep dir_ declared first.
    TempDir dir_{L"tables"};
    Reader reader_;
};

TEST_F(ReaderTables, CanonicalRecordsComeAsStored) {
    uint32_t count = 0;
    EXPECT_EQ(reader_->GetTableCount(count), kReaderOK);
    EXPECT_EQ(count, 3u);
    TableInfo info;
    ASSERT_EQ(reader_->GetTableInfo(1, info), kReaderOK);
    EXPECT_EQ(info.tableClass, 26);
    EXPECT_EQ(info.recordSize, 40u);
    // Three counted records and the one with its own RID.
    EXPECT_EQ(info.count, 4u);

    std::vector<uint8_t> record(40);
    for (RIX rix = 0; rix < 3; ++rix) {
        ASSERT_EQ(reader_->ReadRecordByRIX(1, rix, record.data()), kReaderOK);
        // RIX counts from 0 and these RIDs from 1, hence the + 1.
        EXPECT_EQ(record, story(rix + 1)) << rix;
    }
    std::vector<uint8_t> last(40, 0);
    last[0] = 0xAA;
    last[1] = 0xBB;
    // The RID is stored lowest byte first: 0x01020304 becomes 04 03 02 01.
    last[36] = 4, last[37] = 3, last[38] = 2, last[39] = 1;
    RIX rix = 0;
    EXPECT_EQ(reader_->RIDToRIX(1, 0x01020304, rix), kReaderOK);
    // RIX is a position in the table, so the large RID still comes directly after the first three
    // records.
    EXPECT_EQ(rix, 3u);
    ASSERT_EQ(reader_->ReadRecordByRID(1, 0x01020304, record.data()), kReaderOK);
    EXPECT_EQ(record, last);
    RID rid = 0;
    EXPECT_EQ(reader_->RIXToRID(1, 2, rid), kReaderOK);
    EXPECT_EQ(rid, 3u);

    std::vector<uint8_t> all(4 * 40);
    ASSERT_EQ(reader_->ReadRange(1, 0, 4, all.data()), kReaderOK);
    // Record 3 starts at byte 3 * 40 = 120.
    EXPECT_EQ(std::vector<uint8_t>(all.begin() + 120, all.end()), last);
}

TEST_F(ReaderTables, ByteStreamRangesCountBytes) {
    TableInfo info;
    ASSERT_EQ(reader_->GetTableInfo(2, info), kReaderOK);
    EXPECT_EQ(info.recordSize, 1u);
    EXPECT_EQ(info.count, 12u);
    char bytes[5] = {};
    // With a record size of 1, first and count are in bytes: 7 skips "Hello, " and 5 takes
    // "text.", the last of the 12.
    ASSERT_EQ(reader_->ReadRange(2, 7, 5, bytes), kReaderOK);
    EXPECT_EQ(std::string(bytes, 5), "text.");
}

struct RangeCase {
    RIX first;
    uint32_t count;
    ReaderStatus status;
};

TEST_F(ReaderTables, RangesOutsideTheTableAreRefused) {
    // Table 1 holds four records. A count of 5 is more than the whole table and is refused. In {2,
    // 3} and {4, 1} the count alone would fit, but the range ends at 5, so the storage library's
    // error comes back, as it does for an empty range.
    const RangeCase cases[] = {
        {0, 5, kReaderRefused},  // more records than the table holds
        {0, 0, 0x5023},          // the storage library's range error
        {2, 3, 0x5023},         {4, 1, 0x5023}, {0, 4, kReaderOK},
    };
    for (const RangeCase& range : cases) {
        SCOPED_TRACE(std::to_string(range.first) + "+" + std::to_string(range.count));
        // Room for six records, more than any case asks for, so a read that wrongly goes ahead
        // stays in the buffer and is seen as changed bytes.
        std::vector<uint8_t> buffer(6 * 40, 0xCC);
        EXPECT_EQ(reader_->ReadRange(1, range.first, range.count, buffer.data()), range.status);
        if (range.status != kReaderOK) {
            EXPECT_EQ(buffer, std::vector<uint8_t>(6 * 40, 0xCC));
        }
    }
}

TEST_F(ReaderTables, UnknownTablesAreRefusedAndTouchNothing) {
    // kDocument has tables 0 to 2, so 3 is the first number past the end.
    for (const TID tid : {TID{3}, TID{77}, kNoTID}) {
        SCOPED_TRACE(tid);
        // The starting values show whether a refused call writes: info must stay as it was, while
        // rix and rid below must be set to kNoRecord even on refusal.
        TableInfo info{9, 99, 999};
        EXPECT_EQ(reader_->GetTableInfo(tid, info), kReaderRefused);
        EXPECT_EQ(info.tableClass, 9);
        EXPECT_EQ(info.recordSize, 99u);
        EXPECT_EQ(info.count, 999u);
        RIX rix = 5;
        RID rid = 5;
        EXPECT_EQ(reader_->RIDToRIX(tid, 1, rix), kReaderRefused);
        EXPECT_EQ(rix, kNoRecord);
        EXPECT_EQ(reader_->RIXToRID(tid, 0, rid), kReaderRefused);
        EXPECT_EQ(rid, kNoRecord);
        std::vector<uint8_t> buffer(64, 0xCC);
        EXPECT_EQ(reader_->ReadRecordByRIX(tid, 0, buffer.data()), kReaderRefused);
        EXPECT_EQ(reader_->ReadRecordByRID(tid, 1, buffer.data()), kReaderRefused);
        EXPECT_EQ(reader_->ReadRange(tid, 0, 1, buffer.data()), kReaderRefused);
        EXPECT_EQ(buffer, std::vector<uint8_t>(64, 0xCC));
    }
}

// A missing record in a known table is not a refusal. Lookups succeed and give kNoRecord, while
// reads return the range error 0x5023. The last RIX is 3, so 4 and 9 lie past the end, and no
// record has RID 0x7777.
TEST_F(ReaderTables, AbsentRecordsAreTheStorageLibrarysAnswer) {
    RIX rix = 0;
    EXPECT_EQ(reader_->RIDToRIX(1, 0x7777, rix), kReaderOK);
    EXPECT_EQ(rix, kNoRecord);
    RID rid = 0;
    EXPECT_EQ(reader_->RIXToRID(1, 9, rid), kReaderOK);
    EXPECT_EQ(rid, kNoRecord);
    std::vector<uint8_t> record(40);
    EXPECT_EQ(reader_->ReadRecordByRIX(1, 4, record.data()), 0x5023);
    EXPECT_EQ(reader_->ReadRecordByRID(1, 0x7777, record.data()), 0x5023);
}

}  // namespace
