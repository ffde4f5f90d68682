// The storage reader's RID index against the storage library's own scan: the
// same RIX, the same error recorded on the table and the same reads, on
// duplicate RIDs, missing ones, records too short for a RID and a table whose
// damaged chunk stops the scan and then every later chunk load of the file.
#include "CBrkfsBasedTSReader.h"
#include "CTSConvertingReader.h"
#include "NullConverter.h"
#include "TS7AppIDGen.h"
#include "TSAppIDHolder.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "testing/CompoundTestFiles.h"
#include "testing/ReaderTestFiles.h"

#include <brkfs/FSError.h>
#include <gtest/gtest.h>
#include <tscompound/ObjectPool.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using reader_testing::ansiPath;
using testing_support::TempDir;
using Reader = CTSConvertingReader<CBrkfsBasedTSReader, NullConverter>;

constexpr TID kStories = 1;  // 600 records; the last 50 repeat RIDs of earlier ones
constexpr TID kDamaged = 2;  // 600 records, the chunk holding RIX 450 unreadable
constexpr TID kText = 3;     // a byte stream: no RIDs
constexpr TID kLinks = 4;    // three records of one RID
// More record bytes than the storage library keeps of clean chunks (4 MiB):
// reading it to its end lets its first chunks go again.
constexpr TID kLarge = 5;
constexpr uint32_t kLargeCount = 14000;
constexpr uint32_t kDamagedFrom = 450;

RID storyRID(uint32_t rix) { return 1 + rix % 550; }
RID damagedRID(uint32_t rix) { return 10000 + rix; }

std::string description() {
    std::string text = "layout 7J\ntable 24\nrecord\ntable 26\n";
    for (uint32_t rix = 0; rix < 600; ++rix) text += "record rid=" + std::to_string(storyRID(rix)) + "\n";
    text += "table 27\n";
    for (uint32_t rix = 0; rix < 600; ++rix)
        text += "record fill=0x27 rid=" + std::to_string(damagedRID(rix)) + "\n";
    text += "unreadable-from " + std::to_string(kDamagedFrom) + "\n";
    text += "table 13\nbytes \"text of the story\"\n";
    text += "table 16\nrecord count=3 rid=77\n";
    text += "table 16\nrecord count=" + std::to_string(kLargeCount) + "\n";
    return text;
}

std::unique_ptr<Reader> open(const std::filesystem::path& path) {
    auto generator = std::make_shared<TS7AppIDGen>(1, &CopyObjectPool, nullptr, nullptr);
    auto reader = std::make_unique<Reader>(generator);
    TSAppIDHolder* holder = nullptr;
    generator->GetAppID(holder);
    const ReaderStatus status = reader->Open(ansiPath(path), holder, kFSOpenAsClosed);
    ReleaseAppID(holder);
    EXPECT_EQ(status, kReaderOK);
    return reader;
}

struct Answer {
    ReaderStatus translated = kReaderOK;
    RIX rix = kNoRecord;
    uint16_t recorded = 0;  // the table's last error after the translation
    ReaderStatus read = kReaderOK;
    std::vector<uint8_t> record = std::vector<uint8_t>(2474, 0);  // room for any record here

    bool operator==(const Answer&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Answer& answer) {
    return out << "status 0x" << std::hex << answer.translated << " rix 0x" << answer.rix << " recorded 0x"
               << answer.recorded << " read 0x" << answer.read << std::dec;
}

// The index's answer, through the reader.
Answer indexed(Reader& reader, TID tid, RID rid) {
    Answer answer;
    answer.translated = reader.RIDToRIX(tid, rid, answer.rix);
    if (FSTable* table = reader.tableCache().find(tid)) answer.recorded = FSError(table);
    answer.read = reader.ReadRecordByRID(tid, rid, answer.record.data());
    return answer;
}

// The library's scan on the same table of a second reader of the document,
// asked the same questions in the same order.
Answer scanned(Reader& reader, TID tid, RID rid) {
    Answer answer;
    TableInfo info;
    answer.translated = reader.GetTableInfo(tid, info);
    FSTable* table = reader.tableCache().find(tid);
    if (!table) {
        answer.read = answer.translated;
        return answer;
    }
    answer.rix = RID2RIX(table, rid);
    answer.recorded = FSError(table);
    answer.read = reader.ReadRecordByRIX(tid, RID2RIX(table, rid), answer.record.data());
    return answer;
}

class RIDIndex : public ::testing::Test {
protected:
    void SetUp() override {
        const auto path = reader_testing::writeDocument(dir_, L"rids.tsd", description());
        withIndex_ = open(path);
        withScan_ = open(path);
        ASSERT_TRUE(withIndex_ && withScan_);
        // The last RID of the large table, and where the damaged chunk
        // starts, found by a reader of their own.
        const auto probe = open(path);
        ASSERT_EQ(probe->RIXToRID(kLarge, kLargeCount - 1, lastLargeRID_), kReaderOK);
        RID rid = 0;
        while (firstLost_ < 600 && probe->RIXToRID(kDamaged, firstLost_, rid) == kReaderOK &&
               rid == damagedRID(firstLost_))
            ++firstLost_;
        ASSERT_GT(firstLost_, 10u);
        ASSERT_LE(firstLost_, kDamagedFrom);
    }

    void expectSame(TID tid, RID rid) {
        const Answer expected = scanned(*withScan_, tid, rid);
        EXPECT_EQ(indexed(*withIndex_, tid, rid), expected) << "table " << tid << " RID " << rid;
    }

    compound_testing::ComScope com_;
    TempDir dir_{L"ridindex"};
    std::unique_ptr<Reader> withIndex_, withScan_;
    uint32_t firstLost_ = 0;
    RID lastLargeRID_ = kNoRecord;
};

struct Case {
    TID tid;
    RID rid;
    RIX rix;
    uint16_t recorded;
};

TEST_F(RIDIndex, FirstRecordOfARIDWinsAndMissesRecordWhyTheScanFailed) {
    const uint16_t notFound = brkfs::toCode(brkfs::FSError::RIDNotFound);
    const uint16_t badArgument = brkfs::toCode(brkfs::FSError::BadArgument);
    const Case cases[] = {
        {kStories, storyRID(599), 49, 0},  // a repeated RID, asked first: the scan stops at its first record
        {kStories, storyRID(0), 0, 0},
        {kStories, storyRID(549), 549, 0},
        {kStories, storyRID(560), 10, 0},
        {kStories, 9999, kNoRecord, notFound},
        {kStories, storyRID(300), 300, 0},  // after a miss, which read the whole table
        {kLinks, 77, 0, 0},
        {kLinks, 78, kNoRecord, notFound},
        {kText, 0x74786574, kNoRecord, badArgument},
        {kDamaged, damagedRID(firstLost_ - 1), firstLost_ - 1, 0},
        {kDamaged, damagedRID(3), 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "table " << c.tid << " RID " << c.rid);
        const Answer expected = scanned(*withScan_, c.tid, c.rid);
        EXPECT_EQ(expected.rix, c.rix);
        EXPECT_EQ(expected.recorded, c.recorded);
        EXPECT_EQ(indexed(*withIndex_, c.tid, c.rid), expected);
    }
}

TEST_F(RIDIndex, ADamagedChunkStopsTheIndexWhereItStopsTheScan) {
    // Records past the damage are as lost to the index as to the scan, even
    // when the RID asked for lies before records already indexed.
    expectSame(kDamaged, damagedRID(firstLost_ / 2));
    expectSame(kDamaged, damagedRID(kDamagedFrom + 20));
    EXPECT_EQ(scanned(*withScan_, kDamaged, damagedRID(kDamagedFrom + 20)).recorded,
              brkfs::toCode(brkfs::FSError::ChunkReadFailed));
    // The file refuses every chunk it has not loaded yet, for every table,
    // and a table not checked out yet cannot be.
    expectSame(kDamaged, damagedRID(firstLost_ / 2));
    expectSame(kDamaged, damagedRID(firstLost_ - 1));
    expectSame(kStories, storyRID(10));
    expectSame(kStories, storyRID(599));
    expectSame(kStories, 9999);
    expectSame(kLinks, 77);
}

TEST_F(RIDIndex, AfterAFailedReadEvenRecordsStillInMemoryAreTheScansToFind) {
    expectSame(kLarge, lastLargeRID_);
    expectSame(kDamaged, damagedRID(kDamagedFrom + 20));
    // The last chunk is still in memory, but the scan starts at the first,
    // which can no longer be loaded.
    EXPECT_EQ(scanned(*withScan_, kLarge, lastLargeRID_).rix, kNoRecord);
    expectSame(kLarge, lastLargeRID_);
}

TEST_F(RIDIndex, RandomQuestionsGetTheScansAnswers) {
    std::mt19937 random(20261214);
    std::vector<std::pair<TID, RID>> questions;
    for (uint32_t rix = 0; rix < 600; ++rix) questions.emplace_back(kStories, storyRID(rix));
    for (uint32_t rix = 0; rix < firstLost_; ++rix) questions.emplace_back(kDamaged, damagedRID(rix));
    for (const RID rid : {0u, 77u, 9999u, 0xFFFFFFFFu}) {
        questions.emplace_back(kStories, rid);
        questions.emplace_back(kLinks, rid);
        questions.emplace_back(kText, rid);
    }
    // First without reaching the damaged chunk, then with it in reach.
    const int kSteps = testing_support::testDepth(400, 4000);
    for (int step = 0; step < kSteps; ++step) {
        const auto [tid, rid] = questions[random() % questions.size()];
        expectSame(tid, rid);
    }
    for (uint32_t rix = firstLost_; rix < 600; ++rix) questions.emplace_back(kDamaged, damagedRID(rix));
    for (int step = 0; step < kSteps; ++step) {
        const auto [tid, rid] = questions[random() % questions.size()];
        expectSame(tid, rid);
    }
}

}  // namespace
