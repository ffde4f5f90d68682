// The choice of reader against the real server and the test server, and the
// recovery reader's second attempt at a read the server failed.
#include "tsrecovery/ReaderSelection.h"

#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "support/WindowsProgram.h"
#include "testing/ReaderTestFiles.h"
#include "testing/RecoveryTesting.h"
#include "testing/ServerTestDocument.h"
#include "testing/TestServerFault.h"
#include "tsipcreader/TSIPCReader.h"
#include "tsreader/TSFileReader.h"
#include "tsrecovery/TSValidationContext.h"
#include "tsrecovery/TSValidationPass.h"
#include "tsrecovery/TSValidatorRegistry.h"

#include <gtest/gtest.h>
#include <objbase.h>
#include <tlhelp32.h>

#include <cstring>
#include <memory>
#include <random>

namespace {

using reader_testing::ansiPath;
using recovery_testing::CloseReader;
using recovery_testing::Recovery;
using server_testing::TestServerFault;
using testing_support::programBeside;
using testing_support::TempDir;

using Reader = std::unique_ptr<ITSReader, CloseReader>;

std::string testServerProgram() { return ansiPath(programBeside(L"ts_test_server.exe")); }

// Reader servers this process started that still run.
int runningServers() {
    // The snapshot is a fixed copy of the process list, so a server that starts or ends after this
    // line does not change the count. When it cannot be taken, -1 comes back, which fails every
    // comparison with 0 or 1 below instead of passing as "no servers".
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the size is filled in first, and the loop would then count
    // nothing.
    entry.dwSize = sizeof entry;
    int running = 0;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        const std::wstring name = entry.szExeFile;
        const bool server = name.find(L"TSReaderHost") != std::wstring::npos ||
                            name.find(L"ts_test_server") != std::wstring::npos;
        // The bool adds 0 or 1. The check of the parent process keeps out servers that belong to
        // another test program running at the same time.
        running += server && entry.th32ParentProcessID == GetCurrentProcessId();
    }
    CloseHandle(snapshot);
    return running;
}

// Waits for servers told to end to be gone.
int serversAfterAWhile() {
    // Waits at most 100 times 50 ms, about five seconds, and leaves early once the count is 0. A
    // failed snapshot also ends the loop at once, and its -1 reaches the caller through the count
    // taken afterwards.
    for (int tries = 0; tries < 100 && runningServers() > 0; ++tries) Sleep(50);
    return runningServers();
}

// Gives each test its own folder with a fresh document in it. The order of the members matters:
// temp_ is built from dir_, so dir_ must be declared first, and it is also destroyed last.
class ReaderSelection : public ::testing::Test {
protected:
    void SetUp() override { document_ = ansiPath(server_testing::writeServerDocument(dir_)); }

    // The file a fault leaves behind when it strikes; tests look for it to be sure that the server
    // really failed.
    std::filesystem::path mark() const { return dir_ / L"struck"; }

    TempDir dir_{L"selection"};
    reader_testing::TempFolderScope temp_{dir_ / L"tmp"};
    std::string document_;
};

TEST_F(ReaderSelection, ACleanReadAllGivesTheInProcessReaderAndEndsTheServer) {
    Reader reader(select_ts_reader(document_.c_str(), 0));
    ASSERT_TRUE(reader);
    EXPECT_FALSE(is_reader_out_of_process(reader.get()));
    auto* recovery = dynamic_cast<TSRecoveryReader*>(reader.get());
    ASSERT_NE(recovery, nullptr);
    EXPECT_TRUE(recovery->ready());
    // Asked while the reader is still open, so it is the selection itself that ended the server
    // and not the closing of the reader.
    EXPECT_EQ(serversAfterAWhile(), 0);
    std::vector<uint8_t> record(40);
    EXPECT_EQ(reader->ReadRecordByRIX(1, 1, record.data()), kReaderOK);
    EXPECT_EQ(record[0], 0x22);
    EXPECT_EQ(reader->GetFileName(), document_);
}

TEST_F(ReaderSelection, AServerThatDiesDuringReadAllKeepsTheProxyAndTheNextRequestStartsAnother) {
    Reader reader;
    {
        // The fault is set for the selection alone. It is gone before the request below starts
        // another server, which therefore answers.
        TestServerFault crash("crash:11", mark());
        ReaderSources sources;
        sources.serverProgram = testServerProgram();
        reader.reset(select_ts_reader(document_, sources));
        EXPECT_TRUE(crash.struck());
    }
    ASSERT_TRUE(reader);
    EXPECT_TRUE(is_reader_out_of_process(reader.get()));
    uint16_t version = 0;
    // The first server is dead, so this request succeeds only if the proxy starts a second one;
    // the count of 1 below is that server.
    EXPECT_EQ(reader->GetFormatVersion(version), kReaderOK);
    EXPECT_EQ(version, 0x8632);
    EXPECT_EQ(runningServers(), 1);
    reader.reset();
    EXPECT_EQ(serversAfterAWhile(), 0);
}

TEST_F(ReaderSelection, NoReaderWhenTheDocumentOrTheInProcessReaderCannotBeOpened) {
    ReaderSources failing;
    int opened = 0;
    // Selection opens the document in process only after the server has read all of it. Had the
    // read-all failed, the proxy would have been wrapped and this function never called, so one
    // call shows that the server got through.
    failing.openInProcess = [&](const std::string&) -> ITSReader* {
        ++opened;
        return nullptr;
    };
    EXPECT_EQ(select_ts_reader(document_, failing), nullptr);
    EXPECT_EQ(opened, 1) << "the server's read-all did not succeed";
    testing_support::writeFileBytes(dir_ / L"plain.tsd", "no document");
    EXPECT_EQ(select_ts_reader(ansiPath(dir_ / L"plain.tsd").c_str(), 0), nullptr);
    // Null is answered before a std::string is made from the path, since building one from a null
    // pointer is undefined.
    EXPECT_EQ(select_ts_reader(nullptr, 0), nullptr);
    EXPECT_EQ(serversAfterAWhile(), 0);
}

// Keeps every record of the classes, so the pass reads every table of them.
std::vector<std::unique_ptr<TSValidatorRegistration>>
keepEveryRecord(std::initializer_list<uint8_t> classes) {
    // The registrations last as long as the returned vector, so a caller has to hold it in a
    // variable until the reader has been selected.
    std::vector<std::unique_ptr<TSValidatorRegistration>> made;
    for (uint8_t tableClass : classes)
        made.push_back(std::make_unique<TSValidatorRegistration>(
            tableClass, [] { return std::make_unique<recovery_testing::ScriptedValidator>(); }));
    return made;
}

TEST_F(ReaderSelection, RecordsWithoutARIDGetNewOnesAndAnUnreadableChunkCutsItsTable) {
    // The tables below get TIDs 0 to 3 in the order written, so class 26 is table 1, class 27
    // table 2 and class 34 table 3.
    const auto keep = keepEveryRecord({26, 27, 34});
    CoInitialize(nullptr);
    const auto path = reader_testing::writeDocument(dir_, L"lost.tsd", R"(
layout 7J
table 24
record fill=0x24
table 26
record fill=0x11 rid=0
record fill=0x12
record fill=0x13 rid=0xFFFFFFFF
table 27
record count=600 fill=0x27
unreadable-from 450
table 34
record count=3 fill=0x34
)");
    CoUninitialize();
    // Taken before the selection, because the pass that replaces lost RIDs runs inside it. The
    // counter goes down: if this returned 1000, RIX 0 would get 999 and RIX 2 would get 998.
    const RID before = new_record_id();
    Reader reader(select_ts_reader(ansiPath(path).c_str(), 0));
    ASSERT_TRUE(reader);
    std::vector<uint8_t> story(40);
    RID rid = 0;
    for (const auto& [rix, expected] : {std::pair<RIX, RID>{0, before - 1}, {2, before - 2}}) {
        ASSERT_EQ(reader->ReadRecordByRIX(1, rix, story.data()), kReaderOK);
        // The RID is the last four bytes of the 40-byte record, at offset 36.
        std::memcpy(&rid, story.data() + 36, 4);
        EXPECT_EQ(rid, expected) << rix;
        EXPECT_EQ(story[0], 0x11 + rix);
        EXPECT_EQ(reader->ReadRecordByRID(1, expected, story.data()), kReaderOK);
        EXPECT_EQ(story[0], 0x11 + rix);
    }
    const auto* recovery = dynamic_cast<TSRecoveryReader*>(reader.get());
    ASSERT_NE(recovery, nullptr);
    // The stories are validated before the broken table, which is cut at its
    // broken chunk; the table validated after it finds every chunk refused.
    TableInfo info;
    ASSERT_EQ(reader->GetTableInfo(2, info), kReaderOK);
    EXPECT_GT(info.count, 0u);
    // Record 450 cannot be read, but reading fails by whole chunks, so the cut may fall earlier,
    // where that chunk begins.
    EXPECT_LE(info.count, 450u);
    EXPECT_EQ(recovery->store().cuts().count(2), 1u);
    ASSERT_EQ(reader->GetTableInfo(3, info), kReaderOK);
    EXPECT_EQ(info.count, 0u);
}

TEST_F(ReaderSelection, RandomlyDamagedDocumentsGiveReadersOrNoneAndNeverHang) {
    const auto keep = keepEveryRecord({24, 25, 26, 27});
    CoInitialize(nullptr);
    const std::string sound = reader_testing::mainStreamOf(
        reader_testing::writeDocument(dir_, L"sound.tsd", server_testing::manyTablesDescription(4, 3000)));
    CoUninitialize();
    // A fixed seed gives the same damage on each run, so a failing round can be repeated.
    std::mt19937 random(1214);
    ReaderSources sources;
    sources.serverTimeoutMilliseconds = 30000;
    int opened = 0, refused = 0;
    const int kRounds = testing_support::testDepth(4, 160);
    for (int round = 0; round < kRounds; ++round) {
        // Damage starts from the sound stream each round and does not add up. A hit may land on an
        // earlier one or write the byte already there, so six is the upper limit of changed bytes.
        std::string damaged = sound;
        for (int hit = 0; hit < 6; ++hit) damaged[random() % damaged.size()] = static_cast<char>(random());
        const auto path = dir_ / L"damaged.tsd";
        reader_testing::writeMainStream(path, damaged);
        Reader reader(select_ts_reader(ansiPath(path), sources));
        if (!reader) {
            ++refused;
            continue;
        }
        ++opened;
        uint32_t count = 0;
        if (reader->GetTableCount(count) != kReaderOK) continue;
        // A damaged document may claim huge counts; 64 tables and four records of each keep a
        // round short.
        for (TID tid = 0; tid < count && tid < 64; ++tid) {
            TableInfo info;
            // The buffer is sized from what the document claims, so an empty or oversized record
            // is passed over before anything is allocated.
            if (reader->GetTableInfo(tid, info) != kReaderOK || info.recordSize == 0 ||
                info.recordSize > 0xFFFF)
                continue;
            std::vector<uint8_t> record(info.recordSize);
            for (RIX rix = 0; rix < info.count && rix < 4; ++rix)
                static_cast<void>(reader->ReadRecordByRIX(tid, rix, record.data()));
        }
    }
    EXPECT_GT(opened, 0);
    EXPECT_EQ(opened + refused, kRounds);
    EXPECT_EQ(serversAfterAWhile(), 0);
}

// The recovery reader over a proxy whose first server has the fault.
Recovery recoverThroughServer(const std::string& document, const std::string& fault,
                              const std::filesystem::path& mark) {
    // Must exist before the proxy starts its server and ends with this function, so servers
    // started later do not inherit the fault.
    TestServerFault chosen(fault, mark);
    auto* proxy = new TSIPCReader(testServerProgram());
    EXPECT_EQ(proxy->open_in_server(document), kReaderOK);
    return Recovery(create_recovery_reader(TSReaderHolder(proxy)));
}

TEST_F(ReaderSelection, AServerReadThatFailsOnceIsReadAgainAndMarksNothing) {
    Recovery recovery = recoverThroughServer(document_, "crash:7", mark());
    ASSERT_TRUE(recovery->ready());
    EXPECT_TRUE(is_reader_out_of_process(recovery.get()));
    std::vector<uint8_t> record(40);
    // The first server crashes on this read. The recovery reader asks again, a server without the
    // fault starts, and the caller sees only the success.
    EXPECT_EQ(recovery->ReadRecordByRIX(1, 0, record.data()), kReaderOK);
    EXPECT_TRUE(std::filesystem::exists(mark())) << "the first server did not crash";
    EXPECT_EQ(record[0], 0x22);
    EXPECT_FALSE(recovery->store().isRIXBad(1, 0));
}

TEST_F(ReaderSelection, AServerReadThatFailsTwiceMarksTheRecordAndIsNotSentAgain) {
    Recovery recovery = recoverThroughServer(document_, "crash:7", mark());
    // The filling lets the last check show that neither refused read wrote to the buffer.
    std::vector<uint8_t> record(40, 0x5A);
    {
        // The server started for the second attempt crashes as well.
        TestServerFault again("crash:7", mark());
        EXPECT_EQ(recovery->ReadRecordByRIX(1, 0, record.data()), kReaderRefused);
        EXPECT_TRUE(again.struck());
    }
    EXPECT_TRUE(recovery->store().isRIXBad(1, 0));
    // Any server started from here on would strike this fault. It stays unstruck because the bad
    // mark answers the read before the proxy is asked.
    TestServerFault noServer("noready", mark());
    EXPECT_EQ(recovery->ReadRecordByRIX(1, 0, record.data()), kReaderRefused);
    EXPECT_FALSE(noServer.struck()) << "a server was started for a marked record";
    EXPECT_EQ(record, std::vector<uint8_t>(40, 0x5A));
}

TEST_F(ReaderSelection, AnUnpatchedRangeTheServerFailsIsNotReadAgain) {
    Recovery recovery = recoverThroughServer(document_, "crash:8", mark());
    std::vector<uint8_t> stories(80, 0x5A);
    {
        // A second attempt would start a server, which would end at once.
        TestServerFault retry("noready", dir_ / L"retried");
        EXPECT_EQ(recovery->ReadRange(1, 0, 2, stories.data()), kReaderRefused);
        EXPECT_TRUE(std::filesystem::exists(mark())) << "the server did not crash";
        EXPECT_FALSE(retry.struck()) << "the range was read again";
    }
    // A failed range does not tell which record was at fault, so none is marked and the same range
    // can succeed when the caller asks again.
    EXPECT_FALSE(recovery->store().isRIXBad(1, 0));
    EXPECT_EQ(recovery->ReadRange(1, 0, 2, stories.data()), kReaderOK);
    // Records are 40 bytes long, so byte 40 is the first of the second record, RIX 1.
    EXPECT_EQ(stories[40], 0x22);
}

}  // namespace
