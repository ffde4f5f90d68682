// The proxy against the real server, and against the test server's faults.
#include "tsipcreader/TSIPCReader.h"

#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "support/WindowsProgram.h"
#include "testing/DirectoryEntries.h"
#include "testing/ReaderTestFiles.h"
#include "testing/ServerTestDocument.h"
#include "testing/TestServerFault.h"
#include "tscompound/CompoundLayout.h"
#include "tsdump/ReaderDump.h"
#include "tsreader/TSFileReader.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using reader_testing::ansiPath;
using testing_support::programBeside;
using testing_support::TempDir;

// TSIPCReader::Close ends in "delete this", so the smart pointer must let a reader go through
// Close and never delete it as well. unique_ptr does not call its deleter for null, so a Reader
// that failed to open needs no check here.
struct CloseReader {
    void operator()(ITSReader* reader) const { reader->Close(); }
};
using Reader = std::unique_ptr<ITSReader, CloseReader>;
using Proxy = std::unique_ptr<TSIPCReader, CloseReader>;

std::string serverProgram() { return ansiPath(programBeside(L"TSReaderHost.exe")); }
std::string testServerProgram() { return ansiPath(programBeside(L"ts_test_server.exe")); }

using Fault = server_testing::TestServerFault;

class ProxyReader : public ::testing::Test {
protected:
    // Runs before each test body, so a test that needs another document assigns document_ before
    // it calls open().
    void SetUp() override { document_ = server_testing::writeServerDocument(dir_); }

    // Answers the proxy even when the open failed: the expectation records the failure, and the
    // caller still owns an object to close. Only the ceiling can be chosen here; tests about a
    // request's own wait construct the proxy themselves.
    Proxy open(const std::string& program, uint32_t timeout = TSIPCReader::kDefaultTimeoutMilliseconds) {
        Proxy proxy(new TSIPCReader(program, timeout));
        EXPECT_EQ(proxy->open_in_server(ansiPath(document_)), kReaderOK);
        return proxy;
    }

    // Reads the same record without a server, as the value to compare with. ReadRecordByRIX takes
    // no buffer length, so this suits only tables whose records are at most 40 bytes, as those of
    // TID 1 are.
    std::vector<uint8_t> localRecord(TID tid, RIX rix) {
        Reader local(GetTSFileReader(ansiPath(document_).c_str()));
        std::vector<uint8_t> record(40);
        EXPECT_EQ(local->ReadRecordByRIX(tid, rix, record.data()), kReaderOK);
        return record;
    }

    // A proxy whose server has the fault; later servers have none.
    Proxy openWithFault(const std::string& fault,
                        uint32_t timeout = TSIPCReader::kDefaultTimeoutMilliseconds) {
        // Must stand before open(), because the server starts inside open_in_server. It ends when
        // this function returns, while the server already running keeps its fault.
        Fault chosen(fault, mark());
        return open(testServerProgram(), timeout);
    }

    // Lies beside the temporary folder, not in it, so the mark is never counted among the files a
    // server left. It stays until something removes it; a test that looks for a second strike has
    // to delete it first.
    std::filesystem::path mark() const { return dir_ / L"struck"; }
    bool struck() const { return std::filesystem::exists(mark()); }

    // The order of these members matters: temp_ is built from dir_ and must be destroyed before
    // it.
    TempDir dir_{L"proxy"};
    reader_testing::TempFolderScope temp_{dir_ / L"tmp"};
    std::filesystem::path document_;
};

// The handle of a server, to see how it ended once the proxy let it go.
HANDLE watch(uint32_t processId) {
    // Call it while the server still runs. The open handle keeps the process object, and with it
    // the exit code, after the process has ended. SYNCHRONIZE allows the wait, the query right
    // allows reading the code.
    return OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
}

// Waits up to ten seconds and answers STILL_ACTIVE when the process has not ended by then. It
// closes the handle, so each handle can be passed only once and any other wait on it has to come
// before.
DWORD exitCodeOnceEnded(HANDLE process) {
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(process, 10000) == WAIT_OBJECT_0) GetExitCodeProcess(process, &code);
    CloseHandle(process);
    return code;
}

TEST_F(ProxyReader, ReadsEqualThoseInProcessAcrossRequestsOfManyRecords) {
    CoInitialize(nullptr);
    // Replaces the fixture's document before either reader opens it.
    document_ =
        reader_testing::writeDocument(dir_, L"many.tsd", server_testing::manyTablesDescription(12, 100000));
    CoUninitialize();
    Reader local(GetTSFileReader(ansiPath(document_).c_str()));
    ASSERT_TRUE(local);
    Proxy proxy = open(serverProgram());
    tsdump::DumpOptions records;
    records.records = true;
    const std::string dumped = tsdump::dumpReader(*local, records);
    EXPECT_EQ(tsdump::dumpReader(*proxy, records), dumped);
    // Shows that the dump really reached the large table; two dumps that both stopped early would
    // also be equal.
    EXPECT_NE(dumped.find("count 100000"), std::string::npos);

    // TID 12 holds 2,322 stories of 40 bytes, TID 13 the stream.
    struct Case {
        TID tid;
        RIX first;
        uint32_t count;
    };
    // The ranges sit around the tables' ends. 65532 + 34468 = 100000 stops exactly at the last
    // entry of TID 13, while 100 + 99901 = 100001 goes one beyond. For TID 12, 1 + 2322 = 2323 is
    // one too many, and 700 + 1639 = 2339 is 17 too many. A count of 0 makes 0 bytes and still
    // goes to the server as a single request.
    const Case cases[] = {{13, 0, 100000}, {13, 1, 99999},  {13, 65532, 34468}, {13, 100, 99901},
                          {13, 0, 100001}, {13, 99999, 1},  {13, 0, 0},         {12, 0, 2322},
                          {12, 1, 2322},   {12, 700, 1639}, {12, 700, 1640},    {77, 0, 1}};
    for (const auto& [tid, first, count] : cases) {
        // Both buffers start with the same filler, so the comparison also covers bytes that should
        // stay untouched. A range that fails must leave the filler whole, which is why ReadRange
        // asks for its last piece first.
        std::vector<uint8_t> inProcess(100008, 0x5A), throughServer(100008, 0x5A);
        const ReaderStatus expected = local->ReadRange(tid, first, count, inProcess.data());
        EXPECT_EQ(proxy->ReadRange(tid, first, count, throughServer.data()), expected) << tid << " " << first;
        EXPECT_TRUE(inProcess == throughServer) << tid << " " << first << " " << count;
    }
}

TEST_F(ProxyReader, AServerKilledMidRequestFailsTheCallAndTheNextOneStartsANewServer) {
    std::vector<uint8_t> record(40, 0x5A);
    // Starts as success, so the refusal checked below can only come from the call in the thread.
    ReaderStatus status = kReaderOK;
    // Declared outside the block because it has to outlive the fault: the request that starts a
    // healthy server comes after the block.
    Proxy proxy;
    uint32_t stalled = 0;
    {
        Fault stall("stall:7", mark());
        proxy = open(testServerProgram());
        // Read before the thread starts, since from then on the thread is using the proxy's
        // channel.
        stalled = proxy->serverProcessId();
        // The call blocks until its server answers or dies, so it needs a thread of its own while
        // this one waits for the stall and kills the server.
        std::thread call([&] { status = proxy->ReadRecordByRIX(1, 1, record.data()); });
        ASSERT_TRUE(stall.waitUntilStruck());
        HANDLE server = OpenProcess(PROCESS_TERMINATE, FALSE, stalled);
        ASSERT_NE(server, nullptr);
        TerminateProcess(server, 9);
        CloseHandle(server);
        // After the join, status and record can be read without a race. It also ends the call
        // before the fault's scope closes.
        call.join();
    }
    EXPECT_EQ(status, kReaderRefused);
    EXPECT_EQ(record, std::vector<uint8_t>(40, 0x5A));
    // The failed exchange left lastExchangeOK_ false, so serverHandle opens the document again in
    // a new server before this request is sent.
    EXPECT_EQ(proxy->ReadRecordByRIX(1, 1, record.data()), kReaderOK);
    EXPECT_EQ(record, localRecord(1, 1));
    EXPECT_NE(proxy->serverProcessId(), stalled);
}

TEST_F(ProxyReader, ACrashingServerEndsAtOnceAndTheNextRequestStartsAnother) {
    Proxy proxy = openWithFault("crash:9");
    // Taken before the request, because the crash ends the process and its id could then no longer
    // be opened.
    HANDLE crashed = watch(proxy->serverProcessId());
    // GetFormatVersion writes its result only on success, so this value must survive the failure.
    // GetTableCount differs: it sets its result to 0 before it asks.
    uint16_t version = 0x1234;
    EXPECT_EQ(proxy->GetFormatVersion(version), kReaderRefused);
    EXPECT_EQ(version, 0x1234);
    EXPECT_TRUE(struck());
    // The exception's own code: the server's filter ended it, no debugger did.
    // A user-mode emulator of the 32-bit processor reports the stray write as
    // an illegal instruction.
    const DWORD code = exitCodeOnceEnded(crashed);
    EXPECT_TRUE(code == EXCEPTION_ACCESS_VIOLATION || code == EXCEPTION_ILLEGAL_INSTRUCTION)
        << std::hex << code;
    EXPECT_EQ(proxy->GetFormatVersion(version), kReaderOK);
    EXPECT_EQ(version, 0x8632);
}

TEST_F(ProxyReader, AReplyOfTheWrongLengthIsRefusedAndNothingCopied) {
    Proxy proxy = openWithFault("length:7");
    std::vector<uint8_t> record(40, 0x5A);
    // fetch compares the length in the reply with the record size from GetTableInfo and refuses
    // before it copies.
    EXPECT_EQ(proxy->ReadRecordByRIX(1, 0, record.data()), kReaderRefused);
    EXPECT_TRUE(struck());
    EXPECT_EQ(record, std::vector<uint8_t>(40, 0x5A));
}

TEST_F(ProxyReader, RecordsClaimedLargerThanTheBufferAreRefused) {
    Proxy proxy = openWithFault("oversize");
    TableInfo info;
    // The first answer is cached, so the three reads below all work with this same claimed size.
    ASSERT_EQ(proxy->GetTableInfo(1, info), kReaderOK);
    EXPECT_EQ(info.recordSize, 1u << 20);
    // The caller sizes its buffer from the table's description.
    std::vector<uint8_t> record(info.recordSize, 0x5A);
    // With a record size above kMaxRecordBytes no record request is sent. The two single reads
    // stop at the first check in fetch; ReadRange gets 0 from kMaxRecordBytes / recordSize and
    // refuses there.
    EXPECT_EQ(proxy->ReadRecordByRIX(1, 0, record.data()), kReaderRefused);
    EXPECT_EQ(proxy->ReadRecordByRID(1, 1, record.data()), kReaderRefused);
    EXPECT_EQ(proxy->ReadRange(1, 0, 1, record.data()), kReaderRefused);
    EXPECT_EQ(record, std::vector<uint8_t>(info.recordSize, 0x5A));
}

TEST_F(ProxyReader, AServerSilentPastTheTimeOutIsEndedAndTheCallFails) {
    // Long enough for the server's start under emulation, which the time-out covers too.
    Proxy proxy = openWithFault("stall:2", 6000);
    HANDLE silent = watch(proxy->serverProcessId());
    uint32_t count = 77;
    EXPECT_EQ(proxy->GetTableCount(count), kReaderRefused);
    // The 77 is gone although the call failed, because the count is cleared before the request.
    EXPECT_EQ(count, 0u);
    // Only the fact that it ended is checked, not the code, since this server did not end by
    // itself.
    EXPECT_NE(exitCodeOnceEnded(silent), STILL_ACTIVE);
    // One silence is forgiven: silences_ is now 1, below kMostSilences, so the document is opened
    // again in another server.
    EXPECT_EQ(proxy->GetTableCount(count), kReaderOK);
    EXPECT_EQ(count, 3u);
}

// Waits far shorter than the ceiling: a request's own wait, not the ceiling,
// ends a silent server. Long enough for a server's start under emulation.
constexpr uint32_t kShortWait = 6000;

TEST_F(ProxyReader, AServerSilentOnOpenIsEndedWithinTheRequestsWaitAndTheDocumentNotOpenedAgain) {
    // Stays in force for the whole test, so a second server would stall and leave a mark too. That
    // is how an unwanted start is noticed.
    Fault stall("stall:0", mark());
    // The wait for an open is requestWait_ plus an amount for each full mebibyte of the document.
    // Below one mebibyte, documentBytes_ >> 20 is 0 and the wait is exactly kShortWait.
    Proxy proxy(new TSIPCReader(testServerProgram(), TSIPCReader::kDefaultTimeoutMilliseconds, kShortWait));
    // A silence on open sets givenUp_ at once, unlike a silence on a later request, which is only
    // counted.
    EXPECT_EQ(proxy->open_in_server(ansiPath(document_)), kReaderRefused);
    ASSERT_TRUE(stall.struck());
    // Clears the first strike, so that a mark found below could only come from a new server.
    std::filesystem::remove(mark());
    uint32_t count = 5;
    EXPECT_EQ(proxy->GetTableCount(count), kReaderRefused);
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(stall.struck()) << "a new server was made to open the document again";
    EXPECT_EQ(proxy->serverProcessId(), 0u);
}

TEST_F(ProxyReader, AServerSilentOnARequestIsEndedWithinItsWaitAndTheDocumentGivenUpAtTheSecondSilence) {
    Fault stall("stall:2", mark());
    Proxy proxy(new TSIPCReader(testServerProgram(), TSIPCReader::kDefaultTimeoutMilliseconds, kShortWait));
    ASSERT_EQ(proxy->open_in_server(ansiPath(document_)), kReaderOK);
    TableInfo before{};
    // Fills the cache while a server still answers; the last part of the test depends on it.
    ASSERT_EQ(proxy->GetTableInfo(1, before), kReaderOK);
    uint32_t count = 5;
    // Every server of this test falls silent at the count.
    for (int silence = 1; silence <= 2; ++silence) {
        // In the first round the running server falls silent and silences_ becomes 1. In the
        // second a new server opens the document, falls silent as well, and silences_ reaches 2,
        // which sets givenUp_.
        EXPECT_EQ(proxy->GetTableCount(count), kReaderRefused) << silence;
        EXPECT_TRUE(stall.struck()) << silence;
        std::filesystem::remove(mark());
    }
    // reopen_in_server now returns before it launches anything, so the refusal comes without a
    // wait.
    EXPECT_EQ(proxy->GetTableCount(count), kReaderRefused);
    EXPECT_FALSE(stall.struck()) << "the document was opened again after two silences";
    // What was read before stays served.
    TableInfo after{};
    EXPECT_EQ(proxy->GetTableInfo(1, after), kReaderOK);
    EXPECT_EQ(after.recordSize, before.recordSize);
    EXPECT_EQ(after.count, before.count);
}

TEST_F(ProxyReader, GetRootTableWithNoServerToStartLeavesNoTable) {
    Proxy proxy = openWithFault("crash:1");
    TID root = 5;
    EXPECT_EQ(proxy->GetRootTable(root), kReaderRefused);
    EXPECT_EQ(root, kNoTID);
    // The first refusal came from a failed exchange. This fault makes the second one come from the
    // launch of the replacement server, a different path that must also leave kNoTID.
    Fault noReady("noready", mark());
    // Set again, so that the check below cannot pass on the result of the first call.
    root = 5;
    EXPECT_EQ(proxy->GetRootTable(root), kReaderRefused);
    EXPECT_EQ(root, kNoTID);
    EXPECT_TRUE(noReady.struck());
    EXPECT_EQ(proxy->serverProcessId(), 0u);
}

TEST_F(ProxyReader, ACachedTableInfoSendsNothingEvenAfterTheServerIsLost) {
    Proxy proxy = openWithFault("crash:9");
    TableInfo info;
    ASSERT_EQ(proxy->GetTableInfo(1, info), kReaderOK);
    uint16_t version = 0;
    EXPECT_EQ(proxy->GetFormatVersion(version), kReaderRefused);
    // Any server started from here on would leave a mark. Without it, a proxy that quietly started
    // a new server would return the same correct values.
    Fault noReady("noready", mark());
    TableInfo cached;
    EXPECT_EQ(proxy->GetTableInfo(1, cached), kReaderOK);
    EXPECT_EQ(cached.tableClass, 26);
    EXPECT_EQ(cached.recordSize, 40u);
    EXPECT_EQ(cached.count, 2u);
    EXPECT_FALSE(noReady.struck()) << "a server was started";
}

TEST_F(ProxyReader, DestroyingAfterAFailedExchangeSendsNothing) {
    Proxy proxy = openWithFault("crash:2");
    uint32_t count = 0;
    EXPECT_EQ(proxy->GetTableCount(count), kReaderRefused);
    Fault noReady("noready", mark());
    // end_in_server returns at once when the last exchange failed, so the destructor neither sends
    // a close nor starts a server to send it to.
    proxy.reset();
    EXPECT_FALSE(noReady.struck()) << "a server was started";
}

TEST_F(ProxyReader, DestroyingAnOpenProxyClosesTheDocumentAndEndsItsServer) {
    Proxy proxy = open(serverProgram());
    HANDLE server = watch(proxy->serverProcessId());
    EXPECT_EQ(proxy->read_all_in_server(), kReaderOK);
    // The server reads a working copy, which only a close removes.
    EXPECT_GT(temp_.fileCount(), 0u);
    proxy.reset();
    // Code 0 means the server went by itself after the close; being ended from outside would not
    // show that.
    EXPECT_EQ(exitCodeOnceEnded(server), 0u);
    EXPECT_EQ(temp_.fileCount(), 0u);
}

// The import opens the document in process while the server closes its own
// copy and ends; the proxy must not cut that close short when it goes.
TEST_F(ProxyReader, EndingInTheServerRefusesLaterRequestsAndTheProxyWaitsForTheClose) {
    Proxy proxy = open(serverProgram());
    const uint32_t serverId = proxy->serverProcessId();
    HANDLE server = watch(serverId);
    EXPECT_EQ(proxy->read_all_in_server(), kReaderOK);
    // Sends the close without waiting for it. It also sets ended_, which makes serverHandle refuse
    // every later request instead of opening the document again.
    proxy->end_in_server();
    uint32_t count = 5;
    EXPECT_EQ(proxy->GetTableCount(count), kReaderRefused);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(proxy->serverProcessId(), serverId) << "the document was opened in a new server";
    // The close is not sent a second time, since handle_ is already 0; the destructor only waits
    // for the one under way.
    proxy.reset();
    // A wait of zero asks whether the server is gone at this very moment. It has to come before
    // exitCodeOnceEnded, which would wait for a late server and so hide the difference, and which
    // closes the handle.
    EXPECT_EQ(WaitForSingleObject(server, 0), WAIT_OBJECT_0) << "the proxy went before its server";
    EXPECT_EQ(exitCodeOnceEnded(server), 0u);
    EXPECT_EQ(temp_.fileCount(), 0u) << "the server was ended before it closed its working copy";
    EXPECT_TRUE(open(serverProgram())) << "the names are free again";
}

// Every file below a folder, however deep: the servers' working copies.
size_t filesBelow(const std::filesystem::path& folder) {
    // It has to go into subfolders because the working copies lie in the channel's own folder
    // inside the temporary one. Folders are not counted, so one that has been emptied but still
    // exists gives 0.
    size_t count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) ++count;
    return count;
}

// A server that crashes, is ended for its silence or is ended when the proxy
// goes while it hangs leaves its working copy of the document behind itself;
// the proxy deletes it once that server is gone.
TEST_F(ProxyReader, AServerThatDoesNotCloseLeavesNoWorkingCopy) {
    const auto tmp = dir_ / L"tmp";
    {
        SCOPED_TRACE("killed in the middle of a request");
        Fault stall("stall:7", mark());
        Proxy proxy = open(testServerProgram());
        std::vector<uint8_t> record(40);
        ReaderStatus status = kReaderOK;
        std::thread call([&] { status = proxy->ReadRecordByRIX(1, 1, record.data()); });
        ASSERT_TRUE(stall.waitUntilStruck());
        // Checked while the server is stalled and still has the document open; without it, the
        // zero further down could mean that no copy was ever made.
        EXPECT_GT(filesBelow(tmp), 0u) << "the server reads no working copy";
        HANDLE server = OpenProcess(PROCESS_TERMINATE, FALSE, proxy->serverProcessId());
        ASSERT_NE(server, nullptr);
        TerminateProcess(server, 9);
        CloseHandle(server);
        call.join();
        EXPECT_EQ(status, kReaderRefused);
        // The proxy still exists here, so the copy was deleted when the call failed and not only
        // when the proxy went.
        EXPECT_EQ(filesBelow(tmp), 0u);
    }
    EXPECT_EQ(temp_.fileCount(), 0u);
    {
        SCOPED_TRACE("silent past the time-out");
        Proxy proxy = openWithFault("stall:2", 6000);
        EXPECT_GT(filesBelow(tmp), 0u);
        uint32_t count = 0;
        EXPECT_EQ(proxy->GetTableCount(count), kReaderRefused);
        EXPECT_EQ(filesBelow(tmp), 0u);
    }
    EXPECT_EQ(temp_.fileCount(), 0u);
    {
        SCOPED_TRACE("hanging on the close when the proxy ends");
        Proxy proxy = openWithFault("stall:10", 6000);
        EXPECT_GT(filesBelow(tmp), 0u);
        // Here the server hangs on the close itself, so the destructor has to stop waiting for it,
        // and the folder is cleared after that.
        proxy.reset();
        EXPECT_TRUE(struck()) << "the server closed after all";
        EXPECT_EQ(temp_.fileCount(), 0u);
    }
}

// A server that takes its time to end after the close, holding a file in a
// folder of its own till it goes: the proxy waits for it to be gone, then
// clears its temporary folder whole.
TEST_F(ProxyReader, AServerSlowToEndIsWaitedForAndItsFolderClearedWhole) {
    const auto tmp = dir_ / L"tmp";
    Fault slow("slowend:10", mark());
    Proxy proxy = open(testServerProgram());
    HANDLE server = watch(proxy->serverProcessId());
    // The destructor waits for the server, and the server waits for release() below; on one thread
    // neither would come to an end.
    std::thread ending([&] { proxy.reset(); });
    ASSERT_TRUE(slow.waitUntilStruck());
    // The close has arrived, yet the process is still alive, so the proxy is now in the wait this
    // test is about.
    EXPECT_EQ(WaitForSingleObject(server, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_GT(filesBelow(tmp), 1u) << "the server holds no file beside its working copy";
    slow.release();
    ending.join();
    // The mark has to be gone after the release. One still there means the server was cut off
    // while it was holding its file.
    EXPECT_FALSE(slow.struck()) << "the server was ended before it let go";
    EXPECT_EQ(exitCodeOnceEnded(server), 0u);
    std::vector<std::string> left;
    // Folders are listed here too, so the server's own folder and the channel's folder must both
    // be gone, not just their files. Collecting the paths lets a failure name what was left.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tmp))
        left.push_back(entry.path().string());
    EXPECT_EQ(left, std::vector<std::string>{});
}

// A process made suspended: alive for as long as the test wants, doing nothing.
PROCESS_INFORMATION suspendedProcess() {
    // The main thread never runs, so the program needs no arguments and no fault. When the process
    // cannot be made, the structure stays zeroed and the caller finds a null hProcess.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring program = programBeside(L"ts_test_server.exe").wstring();
    CreateProcessW(program.c_str(), nullptr, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                   &startup, &process);
    return process;
}

void endProcess(PROCESS_INFORMATION& process) {
    TerminateProcess(process.hProcess, 0);
    // TerminateProcess returns before the process has ended, so without this wait the proxy could
    // still find it alive and keep its folder.
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

// A client that crashed left its servers' folder; the next proxy clears it,
// but never the folder of a client that still runs.
TEST_F(ProxyReader, AFolderOfAnEndedClientIsClearedAtTheNextStartAndALiveOnesKept) {
    PROCESS_INFORMATION ended = suspendedProcess();
    // Made while the first process still exists, so the two cannot have the same id.
    PROCESS_INFORMATION alive = suspendedProcess();
    ASSERT_NE(ended.hProcess, nullptr);
    ASSERT_NE(alive.hProcess, nullptr);
    const DWORD endedId = ended.dwProcessId;
    endProcess(ended);
    const auto folderOf = [&](DWORD process) {
        // The name must have the form that ServerTempFolder reads back: for "TSReaderTemp-1234-0"
        // it takes the digits after the prefix, stops at the next hyphen and gets 1234.
        return dir_ / L"tmp" / (L"TSReaderTemp-" + std::to_wstring(process) + L"-0");
    };
    for (DWORD process : {endedId, alive.dwProcessId}) {
        std::filesystem::create_directories(folderOf(process));
        testing_support::writeFileBytes(folderOf(process) / L"QC2A.tmp", "a working copy");
    }
    // The clearing happens within this open, before the proxy makes a folder of its own.
    Proxy proxy = open(serverProgram());
    EXPECT_FALSE(std::filesystem::exists(folderOf(endedId)));
    EXPECT_TRUE(std::filesystem::exists(folderOf(alive.dwProcessId) / L"QC2A.tmp"));
    proxy.reset();
    // Checked again because the proxy clears its own folder as it goes, and that must not reach
    // the neighbour's.
    EXPECT_TRUE(std::filesystem::exists(folderOf(alive.dwProcessId) / L"QC2A.tmp"));
    endProcess(alive);
}

TEST_F(ProxyReader, OpenFailsWhenNoServerCanStartOrTheDocumentCannotBeRead) {
    {
        Fault noReady("noready", mark());
        Proxy proxy(new TSIPCReader(testServerProgram()));
        EXPECT_EQ(proxy->open_in_server(ansiPath(document_)), kReaderRefused);
        EXPECT_TRUE(noReady.struck());
    }
    Proxy missing(new TSIPCReader(ansiPath(dir_ / L"NoSuchServer.exe")));
    EXPECT_EQ(missing->open_in_server(ansiPath(document_)), kReaderRefused);
    // Two channels cannot exist in one process, so this proxy has to go before the next one opens.
    missing.reset();
    Proxy plain(new TSIPCReader(serverProgram()));
    testing_support::writeFileBytes(dir_ / L"plain.tsd", "no document");
    // Here the server starts and answers, but with a status other than kReaderOK, so handle_ stays
    // 0.
    EXPECT_EQ(plain->open_in_server(ansiPath(dir_ / L"plain.tsd")), kReaderRefused);
    uint32_t count = 5;
    // The exchange itself worked, so nothing is opened again; the missing handle alone makes
    // serverHandle refuse, and no request is sent.
    EXPECT_EQ(plain->GetTableCount(count), kReaderRefused);
    EXPECT_EQ(count, 0u);
}

TEST_F(ProxyReader, ASecondProxyInTheProcessIsRefusedAndLeavesTheFirstAlone) {
    Proxy first = open(serverProgram());
    Proxy second(new TSIPCReader(serverProgram()));
    EXPECT_EQ(second->open_in_server(ansiPath(document_)), kReaderRefused);
    // The second proxy never had a document, so its destructor sends no close that could reach the
    // first one's server.
    second.reset();
    uint32_t count = 0;
    EXPECT_EQ(first->GetTableCount(count), kReaderOK);
    EXPECT_EQ(count, 3u);
    first.reset();
    EXPECT_TRUE(open(serverProgram())) << "the names are free again";
}

TEST_F(ProxyReader, TheObjectPoolIsOpenedInTheHostProcess) {
    const auto plainPath = dir_ / L"plain.tsd";
    testing_support::writeFileBytes(plainPath, "no document");
    Proxy plain(new TSIPCReader(serverProgram()));
    // The result does not matter here: path_ is set before anything can fail, and GetObjectPool
    // needs only the path.
    plain->open_in_server(ansiPath(plainPath));
    EXPECT_EQ(plain->GetObjectPool(), nullptr);
    // Not a compound file: the next call looks again.
    CoInitialize(nullptr);
    reader_testing::writeDocument(dir_, L"plain.tsd", "layout 7J\ntable 24\nrecord\nstorage ObjectPool\n");
    CoUninitialize();
    // The failed check left root_ null, so this call examines the file afresh and finds the
    // storage.
    EXPECT_NE(plain->GetObjectPool(), nullptr);
    // Releases the storages and the channel; the next proxy in this process could not open
    // otherwise.
    plain.reset();

    Proxy withoutPool = open(serverProgram());
    EXPECT_EQ(withoutPool->GetObjectPool(), nullptr);
    // By now root_ is open and only the pool is missing, so the second call returns the stored
    // null without opening the file again.
    EXPECT_EQ(withoutPool->GetObjectPool(), nullptr);
    EXPECT_EQ(withoutPool->GetFileName(), ansiPath(document_));
}

// In this process no server's check stands between the document and the
// platform's storage, which trusts every size and link of a damaged file: its
// pool is not opened.
TEST_F(ProxyReader, TheObjectPoolOfADamagedDocumentIsNotOpened) {
    CoInitialize(nullptr);
    const auto path = reader_testing::writeDocument(dir_, L"damaged.tsd",
                                                    "layout 7J\ntable 24\nrecord\nstorage ObjectPool\n");
    CoUninitialize();
    std::string bytes = testing_support::readFileBytes(path);
    // Gives the entry a size of 2,147,483,647 bytes, far beyond the file. The assertion makes sure
    // the entry was found and changed, since an undamaged file would prove nothing.
    ASSERT_TRUE(compound_testing::setEntryWord(bytes, L"Tessarine", tscompound::layout::kSizeAt, 0x7FFFFFFF));
    testing_support::writeFileBytes(path, bytes);
    Proxy proxy(new TSIPCReader(serverProgram()));
    EXPECT_EQ(proxy->open_in_server(ansiPath(path)), kReaderRefused);
    // The server's refusal does not decide this: GetObjectPool makes its own check of the file and
    // stops before StgOpenStorage.
    EXPECT_EQ(proxy->GetObjectPool(), nullptr);
}

TEST_F(ProxyReader, AServerInAFolderWithBlanksIsStartedWhole) {
    // Blanks in two folder names: a command line cut at the first one would end at "reader" and
    // name no program.
    const auto folder = dir_ / L"reader server" / L"with blanks";
    std::filesystem::create_directories(folder);
    const auto bin = programBeside(L"TSReaderHost.exe").parent_path();
    for (const wchar_t* file :
         {L"TSReaderHost.exe", L"TSFileReader.dll", L"BRKVM32CJK.dll", L"BRKFS32CJK.dll", L"BRKVMR32.RSL",
          L"libgcc_s_dw2-1.dll", L"libwinpthread-1.dll"})
        if (std::filesystem::exists(bin / file)) std::filesystem::copy_file(bin / file, folder / file);
    Proxy proxy = open(ansiPath(folder / L"TSReaderHost.exe"));
    std::vector<uint8_t> record(40);
    EXPECT_EQ(proxy->ReadRecordByRIX(1, 0, record.data()), kReaderOK);
    EXPECT_EQ(record, localRecord(1, 0));
}

TEST_F(ProxyReader, DamagedDocumentsGiveStatusesAsInProcess) {
    CoInitialize(nullptr);
    const std::string sound = reader_testing::mainStreamOf(
        reader_testing::writeDocument(dir_, L"sound.tsd", server_testing::manyTablesDescription(4, 3000)));
    uint32_t seed = 7;
    // A small generator with a fixed start, so every run damages the same bytes and a failing
    // round can be repeated. The product wraps at 32 bits: from 7 the seed becomes 3429651764 and
    // the answer is 13397077. The shift drops the low bits, which repeat after a short period.
    const auto next = [&] { return seed = seed * 1103515245 + 12345, seed >> 8; };
    tsdump::DumpOptions records;
    records.records = true;
    int differing = 0;
    const int kRounds = testing_support::testDepth(3, 120);
    for (int round = 0; round < kRounds; ++round) {
        std::string damaged = sound;
        for (int hit = 0; hit < 6; ++hit) damaged[next() % damaged.size()] = static_cast<char>(next());
        // Each round writes the same file again, which works because both readers are closed at
        // the end of every pass, also when it leaves by continue.
        const auto path = dir_ / L"damaged.tsd";
        reader_testing::writeMainStream(path, damaged);
        Reader local(GetTSFileReader(ansiPath(path).c_str()));
        // A new proxy for each round, so silences counted on one damaged document do not carry
        // over to the next.
        Proxy proxy(new TSIPCReader(serverProgram(), 30000));
        const ReaderStatus opened = proxy->open_in_server(ansiPath(path));
        // Damage may or may not stop the document from opening; what is required is that both ways
        // agree.
        EXPECT_EQ(opened == kReaderOK, local != nullptr) << round;
        if (!local || opened != kReaderOK) continue;
        const std::string expected = tsdump::dumpReader(*local, records);
        // Failed reads need not be errors here, as long as both dumps show the same. Differences
        // are counted, so one bad round does not hide the others.
        differing += expected != tsdump::dumpReader(*proxy, records);
    }
    CoUninitialize();
    EXPECT_EQ(differing, 0);
}

}  // namespace
