/*
 * Runs read_all_tables against a reader that has no file behind it, and compares the reads it asks
 * for, in order, with the expected list. The tests fill in the table infos and the count, and the
 * function's calls come back as lines of text. A last test looks at the registered request
 * handlers instead, and needs no reader.
 */
#include "ReadAllTables.h"

#include "RequestHandlers.h"
#include "tsipc/IPCRecords.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Answers from a table of tables and records every read asked of it; every
// read fails, which read_all_tables must not mind.
class RecordingReader : public ITSReader {
public:
    std::map<TID, TableInfo> tables;
    // Kept apart from the map, so a test can announce more tables than have an info.
    uint32_t tableCount = 0;
    std::vector<std::string> reads;

    ReaderStatus GetRootTable(TID& root) override { return root = 0, kReaderOK; }
    ReaderStatus GetTableCount(uint32_t& count) override { return count = tableCount, kReaderOK; }
    ReaderStatus GetTableInfo(TID tid, TableInfo& info) override {
        const auto found = tables.find(tid);
        if (found == tables.end()) return kReaderRefused;
        info = found->second;
        return kReaderOK;
    }
    ReaderStatus RIDToRIX(TID, RID, RIX&) override { return kReaderRefused; }
    ReaderStatus RIXToRID(TID, RIX, RID&) override { return kReaderRefused; }
    ReaderStatus ReadRecordByRID(TID, RID, void*) override { return kReaderRefused; }
    ReaderStatus ReadRecordByRIX(TID tid, RIX rix, void*) override {
        reads.push_back("record " + std::to_string(tid) + " " + std::to_string(rix));
        // Fails with a code other than the refusal ReadRange gives, so both kinds of failure are
        // passed over.
        return readerStatusOf(0x5023);
    }
    ReaderStatus ReadRange(TID tid, RIX first, uint32_t count, void*) override {
        reads.push_back("range " + std::to_string(tid) + " " + std::to_string(first) + " " +
                        std::to_string(count));
        return kReaderRefused;
    }
    ReaderStatus GetFormatVersion(uint16_t& version) override { return version = 0x8632, kReaderOK; }
    ReaderStatus Close() override { return kReaderOK; }
    IStorage* GetObjectPool() override { return nullptr; }
    const std::string& GetFileName() override { return name_; }

private:
    std::string name_;
};

TEST(ReadAllTables, ReadsStreamsInRunsRecordsOneByOneAndSkipsUnknownTables) {
    RecordingReader reader;
    reader.tableCount = 4;
    reader.tables[0] = {24, 2474, 1};
    reader.tables[1] = {13, 1, 25000};
    // TID 2 is unknown to GetTableInfo.
    reader.tables[3] = {26, 40, 2};
    EXPECT_EQ(read_all_tables(reader), kReaderOK);
    // The stream of 25000 bytes takes two full runs and a last one of 25000 - 20480 = 4520.
    // Nothing is read for TID 2, and the walk still goes on to TID 3.
    EXPECT_EQ(reader.reads, (std::vector<std::string>{"record 0 0", "range 1 0 10240", "range 1 10240 10240",
                                                      "range 1 20480 4520", "record 3 0", "record 3 1"}));
}

TEST(ReadAllTables, RecordsLargerThanTheRunBufferAreStillRead) {
    RecordingReader reader;
    reader.tableCount = 1;
    // 40000 bytes are more than one run of 10240. The reader above writes nothing into the buffer,
    // so this checks that the read is asked for, not that the buffer has grown.
    reader.tables[0] = {24, 40000, 1};
    EXPECT_EQ(read_all_tables(reader), kReaderOK);
    EXPECT_EQ(reader.reads, std::vector<std::string>{"record 0 0"});
}

TEST(RequestHandlers, EveryRequestCodeHasItsHandler) {
    std::vector<uint32_t> codes;
    for (const auto& [code, handler] : request_handlers()) {
        codes.push_back(code);
        EXPECT_NE(handler, nullptr);
    }
    // The whole list is compared in order, so a code without a handler fails, and so does one
    // beyond 11.
    EXPECT_EQ(codes, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(codes.size(), tsipc::kRequestCodeCount);
}

}  // namespace
